/*
 * Multiplies a graphic's colour by its tint channel by channel; the group's alpha scales only
 * transparency.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a * groupAlpha};
}
