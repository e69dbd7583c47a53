#pragma once
// Rich-text markup of Text: <color=NAME> or <color=#RRGGBB[AA]> ... </color> and <b> ... </b>,
// nestable. A tag that is not understood (or not closed properly) is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/UiPainter.h"

namespace RichText {
struct Run {
    std::string text;
    Color color;
    FontStyle style;
};
using Line = std::vector<Run>;

// Splits at '\n' into lines of runs. Runs take `base` (and `baseStyle`) unless a tag says
// otherwise; a tag colour keeps the base alpha multiplied in, so fades still fade tagged parts.
std::vector<Line> Parse(std::string_view text, Color base, FontStyle baseStyle, bool markup = true);
// Text without the recognised tags.
std::string Strip(std::string_view text);
// Named colours understood by <color=NAME>.
bool NamedColor(std::string_view name, Color& out);
}  // namespace RichText
