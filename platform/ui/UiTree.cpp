#include "platform/ui/UiTree.h"

#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace {
void Walk(GameObject* obj, const UiLayout::Node& node, CanvasGroup::State group,
          const std::function<void(const UiTree::Visit&)>& fn) {
    if (auto* g = obj->GetComponent<CanvasGroup>(); g && g->enabled()) group = CanvasGroup::Apply(group, *g);
    fn({obj, node, group});
    // By index, re-reading the size: a visit should not change the hierarchy, but if one does
    // the walk stays in bounds.
    const auto& children = obj->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* c = children[i]->gameObject();
        if (!c->IsAlive() || !c->activeSelf()) continue;
        Walk(c, UiLayout::ChildNode(c, node), group, fn);
    }
}
}  // namespace

void UiTree::ForEach(const std::function<void(const Visit&)>& fn) {
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
        GameObject* obj = canvas->gameObject();
        Walk(obj, UiLayout::RootNode(canvas->referenceResolution), CanvasGroup::State{}, fn);
    }
}
