/*
 * Forwards pointer clicks to onClick while interactable, active and enabled.
 */
#include "platform/ui/Button.h"

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}
