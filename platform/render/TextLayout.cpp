#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/RichText.h"

namespace TextLayout {
namespace {

void Append(std::vector<Run>& runs, const RichText::Run& from, std::string_view piece) {
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().color == from.color && runs.back().style == from.style)
        runs.back().text += piece;
    else
        runs.push_back({std::string(piece), from.color, from.style});
}

void TrimTrailingSpaces(std::vector<Run>& runs) {
    while (!runs.empty()) {
        std::string& t = runs.back().text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!t.empty()) return;
        runs.pop_back();
    }
}

// Greedy: a word goes on the current line if it fits, else starts the next one.
void WrapInto(const RichText::Line& parsed, int size, float width, std::vector<std::vector<Run>>& out) {
    out.emplace_back();
    float x = 0;
    for (auto& run : parsed) {
        size_t i = 0;
        while (i < run.text.size()) {
            size_t sp = run.text.find(' ', i);
            size_t end = sp == std::string::npos ? run.text.size() : sp + 1;
            std::string_view word(run.text.data() + i, end - i);
            std::string_view visible = word;
            while (!visible.empty() && visible.back() == ' ') visible.remove_suffix(1);
            float wVisible = FontMetrics::Width(visible, run.style, size);
            if (x > 0 && x + wVisible > width) {
                TrimTrailingSpaces(out.back());
                out.emplace_back();
                x = 0;
            }
            Append(out.back(), run, word);
            x += FontMetrics::Width(word, run.style, size);
            i = end;
        }
    }
}

}  // namespace

Block Layout(const TextDraw& d, float wrapWidth) {
    Block b;
    b.lineHeight = FontMetrics::LineHeight(d.style, d.fontSize) * d.lineSpacing;
    if (d.text.empty() || d.fontSize <= 0) return b;

    std::vector<std::vector<Run>> rows;
    for (auto& parsed : RichText::Parse(d.text, d.color, d.style, d.richText)) {
        if (wrapWidth > 0) {
            WrapInto(parsed, d.fontSize, wrapWidth, rows);
        } else {
            rows.emplace_back();
            for (auto& r : parsed) Append(rows.back(), r, r.text);
        }
    }
    for (auto& runs : rows) {
        Line line;
        float x = 0;
        for (auto& r : runs) {
            r.x = x;
            r.width = FontMetrics::Width(r.text, r.style, d.fontSize);
            x += r.width;
        }
        line.width = x;
        line.runs = std::move(runs);
        b.width = std::max(b.width, line.width);
        b.lines.push_back(std::move(line));
    }
    const float f = d.align == HAlign::Left ? 0.f : d.align == HAlign::Center ? 0.5f : 1.f;
    for (auto& line : b.lines) {
        const float shift = (b.width - line.width) * f;
        for (auto& r : line.runs) r.x += shift;
    }
    b.height = b.lineHeight * static_cast<float>(b.lines.size());
    return b;
}

Vec2 Measure(const TextDraw& d) {
    Block b = Layout(d, WrapWidthOf(d));
    return {b.width, b.height};
}

Vec2 PlaceBlock(const TextDraw& d, Vec2 size) {
    const Rect& r = d.box;
    float x = r.x;
    if (d.align == HAlign::Center) x = r.x + (r.width - size.x) * 0.5f;
    if (d.align == HAlign::Right) x = r.x + r.width - size.x;
    float top = r.y + r.height;
    if (d.valign == VAlign::Middle) top = r.y + (r.height + size.y) * 0.5f;
    if (d.valign == VAlign::Bottom) top = r.y + size.y;
    return {x, top};
}

}  // namespace TextLayout
