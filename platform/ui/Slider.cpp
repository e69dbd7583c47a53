/*
 * Keeps a number within its limits and mirrors it in the anchors of the fill and the handle. A
 * press or drag is converted to a fraction of the bar and passed to SetValue, which stores the
 * value and redraws before it notifies, so listeners see the new state.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"

float Slider::Clean(float v) const {
    // The limits may be given in reverse, but the clamp needs them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed limits work as well: from 10 down to 0, a value of 7.5 gives 0.25.
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float v) {
    v = Clean(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {t, 1};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {t, 0};
        handle->anchorMax = {t, 1};
    }
}

void Slider::SetFromPointer(Vec2 canvasPos) {
    // The bar spans the fill's parent (the fill area), else the slider itself.
    const GameObject* area = gameObject();
    if (RectTransform* fill = fillRect.Get())
        if (Transform* p = fill->transform()->parent()) area = p->gameObject();
    UiLayout::Node node = UiLayout::Resolve(area);
    Affine2 inv;
    // Without an inverse transform the pointer cannot be placed on the bar, so the value stays as
    // it is.
    if (!node.toCanvas.TryInverse(inv)) return;
    Rect r = node.LocalRect();
    if (r.width <= 0) return;
    // With the bar starting at -100 and 200 wide, a pointer at 50 gives 0.75, which is 7.5 on a
    // 0..10 slider, or 8 with wholeNumbers.
    float t = Mathf::Clamp01((inv.Apply(canvasPos).x - r.x) / r.width);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}
