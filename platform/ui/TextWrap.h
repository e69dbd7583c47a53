#pragma once
// Word wrap shared by the UI's Text and the renderer's text layout, so both break a label at the
// same places.
#include <string_view>
#include <vector>

#include "platform/ui/RichText.h"

namespace TextWrap {

// Adds `piece` in `from`'s colour and style, joining the last run when those match.
void Append(RichText::Line& line, const RichText::Run& from, std::string_view piece);

// Greedy: a word goes on the current line if it fits `width`, else starts the next one (a word
// wider than the whole width keeps a line of its own). Closed lines lose their trailing spaces.
std::vector<RichText::Line> Wrap(const RichText::Line& line, int fontSize, float width);

}  // namespace TextWrap
