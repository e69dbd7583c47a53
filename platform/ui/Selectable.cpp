/*
 * Tracks whether a widget is held and tints its graphic to match. A press shows only while the
 * pointer is both down and inside, so sliding off lifts the tint and sliding back restores it.
 * LateUpdate reapplies the tint every frame, which picks up changes made without a call here, such
 * as a write to `interactable` or a CanvasGroup above.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Combined(gameObject()).interactable;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    // Disabled is tested first, so it wins over a press still held.
    if (!IsInteractable()) g->stateTint = colors.disabledColor;
    else if (IsPressed()) g->stateTint = colors.pressedColor;
    else g->stateTint = colors.normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    // Set here too, so a press shows without relying on an earlier enter event.
    pointerInside_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    // A widget switched off while held never hears the release: forget the press.
    if (!IsInteractable()) pointerDown_ = pointerInside_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    ApplyTint();
}
