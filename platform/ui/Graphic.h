#pragma once
// Base of everything the canvas draws (Image, Text). A graphic with raycastTarget set catches the
// pointer inside its rectangle and blocks whatever is behind it, even when fully transparent.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

class UiPainter;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Multiplied into color when drawn; written by a Selectable whose target this is.
    Color stateTint = Color::white();

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const;

    // Colour as drawn: color x stateTint x the subtree's group alpha.
    Color DrawColor(float groupAlpha) const;
    virtual void Draw(UiPainter& painter, const UiLayout::Node& node, float groupAlpha) const = 0;
};
