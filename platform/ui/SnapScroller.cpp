/*
 * Drives a float position by dragging, coasting or easing; Update checks for them in that order
 * and serves the first that is active. Releasing a drag starts coasting if it was fast enough,
 * otherwise Snap. Coasting also ends in Snap, which uses ScrollTo to ease onto the nearest item.
 * With `loop` the position may run outside the item range while moving, and Wrap or
 * circularPosition folds it back when an index is needed.
 */
#include "platform/ui/SnapScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

int SnapScroller::Wrap(int index) const {
    if (totalCount_ <= 0) return 0;
    int m = index % totalCount_;
    // The remainder takes the sign of `index`: with 5 items, -1 leaves -1, which becomes 4.
    return m < 0 ? m + totalCount_ : m;
}

float SnapScroller::circularPosition() const {
    if (!loop || totalCount_ <= 0) return position_;
    float n = static_cast<float>(totalCount_);
    float m = std::fmod(position_, n);
    return m < 0 ? m + n : m;
}

float SnapScroller::Clamp(float p) const {
    if (loop || totalCount_ <= 0) return p;
    return std::clamp(p, 0.f, static_cast<float>(totalCount_ - 1));
}

// Signed distance from the current position to `target`; with loop the shorter way round.
float SnapScroller::MovementTo(float target) const {
    if (!loop || totalCount_ <= 0) return Clamp(target) - position_;
    float n = static_cast<float>(totalCount_);
    auto fold = [n](float p) {
        float m = std::fmod(p, n);
        return m < 0 ? m + n : m;
    };
    float amount = fold(target) - fold(position_);
    // More than half way round means the other direction is shorter: with 10 items, going from 9
    // to 1 gives -8, which becomes +2.
    if (std::fabs(amount) > n * 0.5f) amount = (amount > 0 ? -1.f : 1.f) * (n - std::fabs(amount));
    return amount;
}

void SnapScroller::SetTotalCount(int count) {
    totalCount_ = std::max(0, count);
    // Pulls the position back onto the last item when the list shrinks, without raising
    // onValueChanged.
    if (!loop) position_ = Clamp(position_);
}

void SnapScroller::Report(float p) {
    position_ = p;
    onValueChanged.Invoke(p);
}

void SnapScroller::SetPosition(float p) {
    animating_ = coasting_ = false;
    Report(Clamp(p));
}

void SnapScroller::JumpTo(int index) {
    animating_ = coasting_ = false;
    int target = loop ? Wrap(index) : static_cast<int>(Clamp(static_cast<float>(index)));
    Report(static_cast<float>(target));
    if (totalCount_ > 0) onSelectionChanged.Invoke(Wrap(target));
}

void SnapScroller::ScrollTo(float index, float duration, Ease ease, std::function<void()> onComplete) {
    if (totalCount_ <= 0) return;
    coasting_ = false;
    from_ = position_;
    // The target is relative to the raw position, so the ease runs straight across the seam: from
    // 9 of 10 items to item 1 it goes to 11, and Wrap then reports 1.
    to_ = position_ + MovementTo(index);
    duration_ = duration;
    elapsed_ = 0;
    ease_ = ease;
    // Replaces the callback of a glide still running, which is then dropped uncalled.
    onComplete_ = std::move(onComplete);
    animating_ = true;
    int selection = Wrap(static_cast<int>(std::lround(to_)));
    onSelectionChanged.Invoke(selection);
    // Update treats a zero duration as finished, so outside a drag the move and the callback
    // happen within this call.
    if (duration <= 0) Update();
}

void SnapScroller::OnScroll(PointerEventData& e) {
    if (!draggable || dragging_ || totalCount_ <= 0) return;
    wheel_ += e.scrollDelta.y;
    // Fractions add up until they make a whole notch; the sum is then cleared, so a larger delta
    // still counts as one step.
    if (std::fabs(wheel_) < 1) return;
    const float step = wheel_ < 0 ? 1.f : -1.f;
    wheel_ = 0;
    // From where a running glide is heading, so quick notches add up.
    float target = std::round(animating_ ? to_ : position_) + step;
    if (!loop) target = std::clamp(target, 0.f, static_cast<float>(totalCount_ - 1));
    ScrollTo(target, snapDuration, snapEase);
}

void SnapScroller::Snap() {
    coasting_ = false;
    ScrollTo(std::round(position_), snapDuration, snapEase);
}

void SnapScroller::Update() {
    float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        // Velocity from frame to frame (several pointer moves may arrive in one frame).
        if (dt > 0) velocity_ = Mathf::Lerp(velocity_, (position_ - lastFramePosition_) / dt, 0.5f);
        lastFramePosition_ = position_;
        return;
    }
    if (animating_) {
        elapsed_ += dt;
        float t = duration_ > 0 ? std::min(1.f, elapsed_ / duration_) : 1.f;
        // The last frame takes the target itself, so rounding in the curve cannot leave the
        // position slightly off.
        float p = t >= 1 ? to_ : Mathf::Lerp(from_, to_, EaseCurve::Evaluate(ease_, t));
        Report(p);
        if (t >= 1) {
            animating_ = false;
            // Keep the raw position near the range so floats stay exact over long sessions.
            if (loop && totalCount_ > 0) position_ = circularPosition();
            // The callback is moved out and the state cleared before it is called, so it can start
            // another ScrollTo without that one being wiped.
            auto done = std::move(onComplete_);
            onComplete_ = nullptr;
            if (done) done();
        }
        return;
    }
    if (coasting_) {
        velocity_ *= std::pow(decelerationRate, dt);
        float p = position_ + velocity_ * dt;
        // Running into an end drops the speed to zero, so with a positive threshold the snap
        // starts in this same frame.
        if (!loop && (p < 0 || p > static_cast<float>(totalCount_ - 1))) velocity_ = 0;
        Report(Clamp(p));
        if (std::fabs(velocity_) < snapVelocityThreshold) Snap();
    }
}

void SnapScroller::OnBeginDrag(PointerEventData&) {
    if (!draggable || totalCount_ <= 0) return;
    dragging_ = true;
    animating_ = coasting_ = false;
    // Grabbing the strip abandons the running glide, and its callback is not called.
    onComplete_ = nullptr;
    velocity_ = 0;
    dragStartPosition_ = position_;
    lastFramePosition_ = position_;
}

void SnapScroller::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    UiLayout::Node node = UiLayout::Resolve(gameObject());
    float width = node.size.x * node.toCanvas.ScaleXY().x;
    if (width <= 0) return;
    // Finger to the left brings the later items in.
    float moved = -(e.position.x - e.pressPosition.x) / width * scrollSensitivity;
    // Measured from the start of the drag, so frame errors do not build up. With sensitivity 1,
    // half a width to the left adds 0.5.
    Report(Clamp(dragStartPosition_ + moved));
}

void SnapScroller::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (inertia && std::fabs(velocity_) >= snapVelocityThreshold) coasting_ = true;
    else Snap();
}
