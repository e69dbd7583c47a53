#pragma once
// What the canvas hands to the renderer: images and single-colour text runs, placed by a
// pivot-relative rectangle and its transform into canvas space (x right, y up). The renderer's
// adapter maps canvas space to the window; tests record the calls.
#include <string_view>

#include "platform/ui/UiMath.h"

enum class FontStyle { Regular, Bold };

struct UiImageDraw {
    std::string_view sprite;     // empty: a plain rectangle of `color`
    Rect rect;                   // local rectangle (pivot-relative, y up)
    Rect uv{0, 0, 1, 1};         // part of the sprite drawn, fractions, origin top-left
    Affine2 toCanvas;
    Color color;
    bool sliced = false;         // 9-slice with the borders of the sprite's manifest entry
    bool preserveAspect = false;
    bool backdrop = false;       // see Image::backdrop
};

struct UiTextDraw {
    std::string_view text;       // one run, no tags, no line breaks
    FontStyle style = FontStyle::Regular;
    int fontSize = 0;            // canvas units
    Vec2 origin;                 // local position of the run's top-left corner (y up)
    Affine2 toCanvas;
    Color color;
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void DrawImage(const UiImageDraw& d) = 0;
    virtual void DrawText(const UiTextDraw& d) = 0;
    // Later draws are clipped to this canvas rectangle; null ends the clipping.
    virtual void SetClip(const Rect* canvasRect) {}
};
