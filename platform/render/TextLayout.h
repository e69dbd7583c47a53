#pragma once
// Lays text out in canvas units with the game's fonts: lines break at '\n' and, with wrap, at
// spaces to fit a width (a word wider than the width keeps a line of its own); rich-text colour
// tags (<color=green>+5</color>, <color=#RRGGBB>) colour parts of it. Sizes and line breaks come
// from FontMetrics and TextWrap, shared with the UI's Text, so both agree on what fits.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/UiPainter.h"

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextDraw {
    std::string_view text;
    FontStyle style = FontStyle::Regular;
    int fontSize = 48;                 // canvas units
    Color color = Color::white();
    Rect box;                          // canvas rectangle the text is placed in (y up)
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = false;                 // break lines to fit box.width
    bool richText = true;
    float lineSpacing = 1;
};

namespace TextLayout {

struct Run {
    std::string text;
    Color color;
    FontStyle style;
    float x = 0;       // from the block's left edge, alignment applied
    float width = 0;
};
struct Line {
    std::vector<Run> runs;
    float width = 0;
};
struct Block {
    std::vector<Line> lines;
    float width = 0;       // widest line
    float height = 0;      // lines x line height
    float lineHeight = 0;
};

// Lines aligned inside the block by `align`; wrapWidth 0 never wraps.
Block Layout(const TextDraw& d, float wrapWidth);
inline float WrapWidthOf(const TextDraw& d) { return d.wrap ? d.box.width : 0; }
// Preferred width and height in canvas units.
Vec2 Measure(const TextDraw& d);
// Canvas position of the block's top-left corner inside d.box.
Vec2 PlaceBlock(const TextDraw& d, Vec2 blockSize);

}  // namespace TextLayout
