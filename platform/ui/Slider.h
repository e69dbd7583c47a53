#pragma once
// A value bar: `value` in [minValue, maxValue] (0..1 by default) drawn by stretching fillRect
// (and placing handleRect) across its parent. Dragging sets the value while interactable;
// progress bars set interactable = false or just never get touched.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Slider final : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    float normalizedValue() const;
    // Clamped (and rounded with wholeNumbers); notifies when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Start() override;

private:
    float Clean(float v) const;
    void SetFromPointer(Vec2 canvasPos);
    void UpdateVisuals();
    float value_ = 0;
};
