/*
 * Visits UI objects from each root canvas downwards, passing along the placement, group state and
 * clip that each one inherits.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Clamping gives separate rectangles an empty overlap: spans 0 to 10 and 20 to 30 yield width
    // 0, not -10.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The group and the clip pointer are passed by value, so changes made for one object reach its
// descendants but not its siblings.
void Walk(GameObject* obj, const UiLayout::Node& node, CanvasGroup::State group, const Rect* clip,
          const std::function<void(const UiTree::Visit&)>& fn) {
    if (auto* g = obj->GetComponent<CanvasGroup>(); g && g->enabled()) group = CanvasGroup::Apply(group, *g);
    Rect ownClip;
    if (auto* m = obj->GetComponent<RectMask2D>(); m && m->enabled()) {
        // Lives in this call's frame, so a visitor must copy the clip to keep it. It is set before
        // the visit, so a mask also clips its own object.
        ownClip = clip ? Intersect(*clip, node.CanvasBounds()) : node.CanvasBounds();
        clip = &ownClip;
    }
    fn({obj, node, group, clip});
    // By index, re-reading the size: a visit should not change the hierarchy, but if one does
    // the walk stays in bounds.
    const auto& children = obj->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* c = children[i]->gameObject();
        if (!c->IsAlive() || !c->activeSelf()) continue;
        Walk(c, UiLayout::ChildNode(c, node), group, clip, fn);
    }
}
}  // namespace

void UiTree::ForEach(const std::function<void(const Visit&)>& fn) {
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
        GameObject* obj = canvas->gameObject();
        Walk(obj, UiLayout::RootNode(canvas->referenceResolution), CanvasGroup::State{}, nullptr, fn);
    }
}
