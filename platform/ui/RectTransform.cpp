/*
 * Works out where a UI object's rectangle lies on the canvas, on demand from the current anchors,
 * pivots and transforms. Each geometry query goes through Resolve, which climbs the parents to
 * find a root and then composes nodes back down to the object. No result is stored here, so a
 * changed field shows in the next query, but each query repeats the walk; code needing several
 * values should resolve once and reuse the node.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

Vec2 RectTransform::anchoredPosition() const { return transform()->localPosition.xy(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3& lp = transform()->localPosition;
    lp.x = p.x;
    lp.y = p.y;
}

Rect RectTransform::rect() const { return UiLayout::Resolve(gameObject()).LocalRect(); }

Vec2 RectTransform::size() const { return UiLayout::Resolve(gameObject()).size; }

Affine2 RectTransform::CanvasMatrix() const { return UiLayout::Resolve(gameObject()).toCanvas; }

Rect RectTransform::CanvasBounds() const { return UiLayout::Resolve(gameObject()).CanvasBounds(); }

Vec2 RectTransform::CanvasCenter() const {
    // One node serves both the rectangle and the matrix. The centre differs from the pivot unless
    // the pivot is 0.5: with pivot (0, 0) and size 100 x 40 it is local (50, 20).
    UiLayout::Node n = UiLayout::Resolve(gameObject());
    Rect r = n.LocalRect();
    return n.toCanvas.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    UiLayout::Node n = UiLayout::Resolve(gameObject());
    Affine2 inv;
    // A matrix without an inverse, as from a zero scale, contains no point.
    if (!n.toCanvas.TryInverse(inv)) return false;
    return n.LocalRect().Contains(inv.Apply(canvasPoint));
}

RectTransform& RectTransform::Stretch(float left, float right, float top, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(top + bottom)};
    // Depends on the current pivot, so set that first. With left 10, right 30 and pivot x 0.5, x
    // is 5 - 15 = -10; in a parent 200 wide the object is 160 wide and spans 10 to 170.
    Vec2 p{left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
    SetAnchoredPosition(p);
    return *this;
}

RectTransform* RectTransform::Ensure(GameObject* obj) {
    if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
    return obj->AddComponent<RectTransform>();
}

namespace UiLayout {

Rect Node::CanvasBounds() const {
    Rect r = LocalRect();
    Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    // Starts from a real corner, since starting at zero would drag the canvas origin into the
    // bounds.
    Vec2 lo = toCanvas.Apply(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = toCanvas.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Node RootNode(Vec2 referenceSize) {
    Node n;
    n.size = Canvas::RootSize(referenceSize);  // the screen's shape, centred on the reference
    n.pivot = {0.5f, 0.5f};
    n.toCanvas = Affine2::Translate(referenceSize * 0.5f);
    return n;
}

Node ChildNode(const GameObject* obj, const Node& parent) {
    Vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, delta{0, 0};
    if (auto* rt = obj->GetComponent<RectTransform>()) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        delta = rt->sizeDelta;
    }
    const Transform* t = obj->transform();
    Node n;
    n.pivot = pivot;
    n.size = {parent.size.x * (aMax.x - aMin.x) + delta.x, parent.size.y * (aMax.y - aMin.y) + delta.y};
    Vec2 parentMin{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
    Vec2 anchorRef{parentMin.x + parent.size.x * Mathf::Lerp(aMin.x, aMax.x, pivot.x),
                   parentMin.y + parent.size.y * Mathf::Lerp(aMin.y, aMax.y, pivot.y)};
    Vec2 pos = anchorRef + t->localPosition.xy();
    // The parent's matrix stands on the left, so its scale and rotation carry the child along.
    n.toCanvas = parent.toCanvas *
                 Affine2::TRS(pos, t->localEulerAngles.z, {t->localScale.x, t->localScale.y});
    return n;
}

Node Resolve(const GameObject* obj) {
    // Chain from the object up to the topmost canvas (or the top of a detached tree).
    std::vector<const GameObject*> chain;
    size_t rootIndex = std::string::npos;
    for (const Transform* t = obj->transform(); t; t = t->parent()) {
        chain.push_back(t->gameObject());
        // No break here: a higher canvas overwrites the index, so a nested one is laid out as an
        // ordinary child.
        if (t->gameObject()->GetComponent<Canvas>()) rootIndex = chain.size() - 1;
    }
    Node node;
    size_t start;
    if (rootIndex != std::string::npos) {
        node = RootNode(chain[rootIndex]->GetComponent<Canvas>()->referenceResolution);
        start = rootIndex;
    } else {
        // A detached UI tree (a template being built): lay it out in a reference-sized root.
        start = chain.size();
        node = RootNode(Canvas::kReferenceResolution);
    }
    // The chain runs child first, hence backwards. For button, panel, canvas the start is 2, so
    // panel then button are placed; the canvas's own transform is not applied.
    for (size_t i = start; i-- > 0;) node = ChildNode(chain[i], node);
    return node;
}

}  // namespace UiLayout
