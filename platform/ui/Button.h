#pragma once
// A tap target: onClick runs when a press is released over the button while it is interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Button final : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};
