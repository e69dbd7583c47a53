#pragma once
// An on/off switch: a tap flips isOn and reports the new value; `graphic` (the check mark) is
// shown while on.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& e) override;
    void Start() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};
