/*
 * Walks the UI tree once, letting each live, enabled Graphic paint itself, and changes the
 * painter's clip only when the mask rectangle differs from the previous one.
 */
#include "platform/ui/UiDrawPass.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/KeyFocus.h"
#include "platform/ui/UiTree.h"

#include <optional>

#include "platform/ui/UiPainter.h"

void UiDrawPass::Draw(UiPainter& painter) {
    std::optional<Rect> current;
    UiTree::ForEach([&](const UiTree::Visit& v) {
        if (v.group.alpha <= 0) return;
        std::optional<Rect> want = v.clip ? std::optional<Rect>(*v.clip) : std::nullopt;
        if (want != current) {
            current = want;
            painter.SetClip(current ? &*current : nullptr);
        }
        for (auto& c : v.object->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && c->IsAlive() && c->enabled())
                g->Draw(painter, v.node, v.group.alpha);
    });
    // The clip outlasts the walk, so without this a mask around the last object would also cut the
    // focus ring.
    if (current) painter.SetClip(nullptr);
    KeyFocus::DrawRing(painter);  // over everything: the focused button is on the screen on top
}
