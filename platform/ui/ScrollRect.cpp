/*
 * Moves the content by an offset from its rest position, which is taken from the content's
 * anchored position the first time SetOffset runs. Dragging, the wheel, coasting and
 * SetNormalizedPosition all end in SetOffset, which clamps to the scrollable range and notifies
 * listeners if the offset changed. During a drag Update only measures the velocity; after the
 * release it spends that velocity frame by frame.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

Vec2 ScrollRect::Range() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    Vec2 view = UiLayout::Resolve(gameObject()).size;
    Vec2 size = c->size();
    // Content smaller than the view gets a range of zero, so it cannot be scrolled on that axis.
    return {std::max(0.f, size.x - view.x), std::max(0.f, size.y - view.y)};
}

// Offset from rest: x ≤ 0 moves the content left (later columns in), y ≥ 0 moves it up.
Vec2 ScrollRect::Offset() const {
    RectTransform* c = content.Get();
    if (!c || !restKnown_) return {};
    return c->anchoredPosition() - restPosition_;
}

void ScrollRect::SetOffset(Vec2 offset) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!restKnown_) {
        restPosition_ = c->anchoredPosition();
        restKnown_ = true;
    }
    Vec2 r = Range();
    offset.x = horizontal ? std::clamp(offset.x, -r.x, 0.f) : 0;
    offset.y = vertical ? std::clamp(offset.y, 0.f, r.y) : 0;
    // Must be read before the content is moved, since Offset is computed from its live position.
    Vec2 before = Offset();
    c->SetAnchoredPosition(restPosition_ + offset);
    if (!(before == offset)) onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    Vec2 r = Range(), o = Offset();
    // The y axis is flipped: with a range of 600, an offset of 150 gives 0.75. Without a range the
    // result is the rest end, x 0 and y 1.
    return {r.x > 0 ? -o.x / r.x : 0, r.y > 0 ? 1 - o.y / r.y : 1};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    Vec2 r = Range();
    velocity_ = {};
    SetOffset({-Mathf::Clamp01(p.x) * r.x, (1 - Mathf::Clamp01(p.y)) * r.y});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!content) return;
    SetOffset(Offset());  // learns the rest position on first use
    dragging_ = true;
    velocity_ = {};
    dragStartOffset_ = lastOffset_ = Offset();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    float scale = UiLayout::Resolve(gameObject()).toCanvas.ScaleXY().x;
    Vec2 moved = e.position - e.pressPosition;
    // Brings pointer movement into the content's own units: at scale 2, a move of 100 shifts it by
    // 50.
    if (scale > 0) moved = moved * (1 / scale);
    SetOffset(dragStartOffset_ + moved);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content || dragging_) return;
    velocity_ = {};
    // Rolling towards the player brings later rows (or columns) in, as on any desktop list.
    const float step = e.scrollDelta.y * scrollSensitivity;
    const Vec2 o = Offset();
    SetOffset(vertical ? Vec2{o.x, o.y - step} : Vec2{o.x + step, o.y});
}

void ScrollRect::Update() {
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0 || !content) return;
    if (dragging_) {
        Vec2 now = Offset();
        // Averaging with the previous velocity smooths jitter, and a finger held still halves it
        // each frame, so a pause before release kills the flick.
        velocity_ = Vec2{Mathf::Lerp(velocity_.x, (now.x - lastOffset_.x) / dt, 0.5f),
                         Mathf::Lerp(velocity_.y, (now.y - lastOffset_.y) / dt, 0.5f)};
        lastOffset_ = now;
        return;
    }
    if (velocity_.Length() < 1) {
        velocity_ = {};
        return;
    }
    // Raising the rate to dt makes the slowdown independent of frame rate: 0.135 leaves about 0.37
    // of the speed after half a second.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    Vec2 before = Offset();
    SetOffset(before + velocity_ * dt);
    Vec2 after = Offset();
    // Stopped by an end: no coasting into it.
    if (std::fabs(after.x - before.x) < 1e-4f) velocity_.x = 0;
    if (std::fabs(after.y - before.y) < 1e-4f) velocity_.y = 0;
}
