#include "platform/ui/UiDrawPass.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTree.h"

void UiDrawPass::Draw(UiPainter& painter) {
    UiTree::ForEach([&](const UiTree::Visit& v) {
        if (v.group.alpha <= 0) return;
        for (auto& c : v.object->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && c->IsAlive() && c->enabled())
                g->Draw(painter, v.node, v.group.alpha);
    });
}
