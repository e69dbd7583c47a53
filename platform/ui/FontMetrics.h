#pragma once
// Text measurement with the game's fonts (DejaVu Sans regular and bold), at a size in canvas
// units. Fonts load on first use; without a font file the sizes are estimated (with one warning)
// so layout still works on a machine that lacks them.
#include <string>
#include <string_view>

#include "platform/ui/UiPainter.h"

class FontMetrics {
public:
    static float Width(std::string_view utf8, FontStyle style, int size);
    // Distance between baselines of two lines.
    static float LineHeight(FontStyle style, int size);
    // Path of the font file used for a style ("" when none was found).
    static std::string FontPath(FontStyle style);
};
