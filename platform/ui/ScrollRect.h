#pragma once
// A scrolling viewport: drag `content` (a child, usually a layout group with fitContent and its
// pivot and anchors at the top) along the enabled axis; it stops at the ends and coasts on after
// a flick. Put a RectMask2D on the same object so rows outside the view are neither drawn nor
// tapped. The mouse wheel moves it too, scrollSensitivity canvas units a notch.
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 160;    // canvas units per wheel notch

    UIEvent<Vec2> onValueChanged;  // normalized position

    // 0..1 per axis: x 0 = left end, y 1 = top end (as laid out at rest).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);

    void Update() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    // How far the content may move from its rest position on each axis.
    Vec2 Range() const;
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);

    Vec2 restPosition_;  // content position with the top-left end in view
    bool restKnown_ = false;
    bool dragging_ = false;
    Vec2 dragStartOffset_;
    Vec2 lastOffset_;
    Vec2 velocity_;
};

// Clips the drawing and the pointer of everything below this object to its rectangle.
class RectMask2D final : public Component {};
