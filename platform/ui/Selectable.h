#pragma once
// Base of the pointer widgets (Button, Toggle, Slider, InputField): the interactable switch and
// the colour tint of the target graphic (normal, pressed while held under the finger, disabled).
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    // Whether the keys' and a pad's focus may land here (KeyFocus). Off for what a stray key
    // must never press, such as an ad's card.
    bool keyFocus = true;
    Ref<Graphic> targetGraphic;  // empty: the Graphic on the same object
    ColorBlock colors;

    // Own switch and every CanvasGroup above.
    bool IsInteractable() const;
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    void SetInteractable(bool value) { interactable = value; ApplyTint(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    Graphic* Target() const;
    void ApplyTint();

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};
