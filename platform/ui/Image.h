#pragma once
// A sprite (by art manifest name) or a plain colour rectangle, stretched to the object's
// rectangle; optionally 9-sliced or filled (progress bars).
#include <string>

#include "platform/ui/Graphic.h"

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::string sprite;  // empty: plain rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: fills from the left (bottom), 1: from the right (top)
    float fillAmount = 1;
    bool preserveAspect = false;
    // Scene art made for the 1080x1920 canvas: drawn undistorted at the largest size of its
    // shape that fits the rectangle, centred, and carried on over the rest of it (edge rows
    // stretched, sides mirrored), so a full-screen background fills a taller or wider screen.
    bool backdrop = false;

    Image& SetSprite(std::string name) { sprite = std::move(name); return *this; }
    Image& SetColor(Color c) { color = c; return *this; }
    Image& SetType(Type t) { type = t; return *this; }

    void Draw(UiPainter& painter, const UiLayout::Node& node, float groupAlpha) const override;
};
