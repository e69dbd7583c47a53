/*
 * Splits one styled line into lines that fit a width while keeping the colour and style of each
 * piece. Wrap measures word by word, closes a full line with TrimTrailingSpaces and rebuilds runs
 * through Append.
 */
#include "platform/ui/TextWrap.h"

#include <string>

#include "platform/ui/FontMetrics.h"

namespace TextWrap {
namespace {

void TrimTrailingSpaces(RichText::Line& line) {
    while (!line.empty()) {
        std::string& t = line.back().text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!t.empty()) return;
        // A run of only spaces is removed whole, so trimming carries on into the run before it.
        line.pop_back();
    }
}

}  // namespace

void Append(RichText::Line& line, const RichText::Run& from, std::string_view piece) {
    if (piece.empty()) return;
    if (!line.empty() && line.back().color == from.color && line.back().style == from.style)
        line.back().text += piece;
    else
        line.push_back({std::string(piece), from.color, from.style});
}

std::vector<RichText::Line> Wrap(const RichText::Line& line, int fontSize, float width) {
    std::vector<RichText::Line> out(1);
    float x = 0;
    for (auto& run : line) {
        size_t i = 0;
        while (i < run.text.size()) {
            size_t sp = run.text.find(' ', i);
            size_t end = sp == std::string::npos ? run.text.size() : sp + 1;
            std::string_view word(run.text.data() + i, end - i);
            std::string_view visible = word;
            while (!visible.empty() && visible.back() == ' ') visible.remove_suffix(1);
            // Trailing spaces do not count: at width 100, a word of 40 still fits at x 60. The x >
            // 0 test stops an over-wide first word from leaving an empty line above it.
            if (x > 0 && x + FontMetrics::Width(visible, run.style, fontSize) > width) {
                TrimTrailingSpaces(out.back());
                out.emplace_back();
                x = 0;
            }
            Append(out.back(), run, word);
            x += FontMetrics::Width(word, run.style, fontSize);
            i = end;
        }
    }
    return out;
}

}  // namespace TextWrap
