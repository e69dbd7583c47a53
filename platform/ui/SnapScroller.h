#pragma once
// The scroll position behind a carousel: a float in item units (item i is centred at position
// i). Drags move it, inertia carries it on, and it snaps to the nearest item; ScrollTo eases to a
// given item. With `loop` the position wraps: the item after the last is the first, ScrollTo takes
// the short way round, and selections are reported as an index in 0..count-1.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ease.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

class SnapScroller final : public Component,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IScrollHandler {
public:
    bool loop = false;
    bool draggable = true;
    bool inertia = true;
    float decelerationRate = 0.03f;   // velocity kept after one second
    float scrollSensitivity = 1;      // items moved by a drag across the whole viewport
    float snapVelocityThreshold = 0.5f;  // items per second under which inertia snaps
    float snapDuration = 0.35f;
    Ease snapEase = Ease::OutCubic;

    UIEvent<float> onValueChanged;    // every position change (raw, unwrapped)
    UIEvent<int> onSelectionChanged;  // item chosen by ScrollTo or a snap, 0..count-1

    int totalCount() const { return totalCount_; }
    void SetTotalCount(int count);
    float position() const { return position_; }
    // Position folded into [0, count) with loop, as is otherwise.
    float circularPosition() const;
    bool isScrolling() const { return animating_ || dragging_ || coasting_; }

    // Moves at once, reporting the position and the selection.
    void JumpTo(int index);
    // Eases to item `index` (any integer with loop) and reports the selection at once.
    void ScrollTo(float index, float duration, Ease ease = Ease::OutCubic, std::function<void()> onComplete = {});
    // Position without selection or easing (reports onValueChanged).
    void SetPosition(float position);

    void Update() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // Index in 0..count-1 for any integer index.
    int Wrap(int index) const;

private:
    float Clamp(float p) const;
    float MovementTo(float target) const;
    void Snap();
    void Report(float p);

    int totalCount_ = 0;
    float position_ = 0;
    bool animating_ = false, dragging_ = false, coasting_ = false;
    float from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    Ease ease_ = Ease::OutCubic;
    std::function<void()> onComplete_;
    float velocity_ = 0;
    float dragStartPosition_ = 0;
    float lastFramePosition_ = 0;
    float wheel_ = 0;  // notches not yet turned into a step
};
