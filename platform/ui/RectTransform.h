#pragma once
// Layout of a UI object inside its parent's rectangle. The object's Transform keeps its role:
// localPosition.xy IS the anchored position (the pivot's offset from the anchor point), and
// localScale / localEulerAngles.z scale and turn the rectangle about its pivot. So position,
// scale and rotation tweens of the Transform work on UI objects unchanged.
//
// Anchors are fractions of the parent's rectangle; with anchorMin == anchorMax the object has a
// fixed size (sizeDelta), otherwise it stretches with the parent and sizeDelta is added to the
// stretched size. A plain object (no RectTransform) under a canvas fills its parent.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiMath.h"

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // Own rectangle in local space (relative to the pivot, before scale and rotation).
    Rect rect() const;
    Vec2 size() const;
    // Local (pivot-relative) space to canvas space.
    Affine2 CanvasMatrix() const;
    // Axis-aligned bounds of the rectangle in canvas units, and its centre.
    Rect CanvasBounds() const;
    Vec2 CanvasCenter() const;
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;

    // Chained setters for scene builders.
    RectTransform& SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; return *this; }
    RectTransform& SetAnchor(Vec2 both) { return SetAnchors(both, both); }
    RectTransform& SetPivot(Vec2 p) { pivot = p; return *this; }
    RectTransform& SetSize(Vec2 s) { sizeDelta = s; return *this; }
    RectTransform& SetPosition(Vec2 p) { SetAnchoredPosition(p); return *this; }
    // Fill the parent, inset by the given margins (left, right, top, bottom).
    RectTransform& Stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);

    // The object's RectTransform, added when missing.
    static RectTransform* Ensure(GameObject* obj);
};

// Geometry shared by the layout, draw and raycast passes.
namespace UiLayout {
struct Node {
    Vec2 size;             // own rectangle size
    Vec2 pivot{0.5f, 0.5f};
    Affine2 toCanvas;      // pivot-relative local space to canvas space
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // Axis-aligned canvas rectangle around the (possibly rotated or scaled) own rectangle.
    Rect CanvasBounds() const;
};
// Node of the canvas root (or of a detached UI tree's top object).
Node RootNode(Vec2 referenceSize);
// Node of `obj`, placed in its parent's node.
Node ChildNode(const GameObject* obj, const Node& parent);
// Node of any object, walking up to its canvas.
Node Resolve(const GameObject* obj);
}  // namespace UiLayout
