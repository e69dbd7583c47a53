/*
 * Keeps the switch's value and its check mark in step.
 */
#include "platform/ui/Toggle.h"

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    ShowGraphic();
    // Comes last: listeners see the new value, and one may destroy this toggle.
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    SetIsOn(!isOn_);
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}
