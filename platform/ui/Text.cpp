/*
 * Turns a label's string into positioned runs and hands them to the painter. Measure parses the
 * text and wraps lines that are too wide, Layout anchors the block in a rectangle and keeps the
 * result, and Draw tints and submits it. A new field that affects placement must join both the
 * cache key and its Matches, or a stale layout is reused.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/TextWrap.h"
#include "platform/ui/UiPainter.h"

namespace {

float LineWidth(const RichText::Line& line, int size) {
    float w = 0;
    for (auto& r : line) w += FontMetrics::Width(r.text, r.style, size);
    return w;
}

}  // namespace

Text::Measured Text::Measure(float wrapWidth) const {
    Measured m;
    auto parsed = RichText::Parse(text, color, fontStyle, richText);
    for (auto& line : parsed) {
        // A wrapWidth of zero or less turns wrapping off, which is how the preferred sizes are
        // measured.
        if (wrapWidth > 0 && LineWidth(line, fontSize) > wrapWidth) {
            for (auto& l : TextWrap::Wrap(line, fontSize, wrapWidth)) m.lines.push_back(std::move(l));
        } else {
            m.lines.push_back(std::move(line));
        }
    }
    // Measured after wrapping, so widths[i] belongs to lines[i]; Layout relies on that pairing.
    for (auto& l : m.lines) m.widths.push_back(LineWidth(l, fontSize));
    return m;
}

float Text::preferredWidth() const {
    Measured m = Measure(0);
    float w = 0;
    for (float lw : m.widths) w = std::max(w, lw);
    return w;
}

float Text::preferredHeight() const {
    if (text.empty()) return 0;
    Measured m = Measure(0);
    return static_cast<float>(m.lines.size()) * FontMetrics::LineHeight(fontStyle, fontSize) * lineSpacing;
}

const std::vector<Text::PlacedRun>& Text::Layout(const Rect& rect) const {
    if (cached_ && cachedKey_.Matches(*this, rect)) return cachedRuns_;
    // Stored before the empty-text return, so an empty label is cached too. The returned reference
    // is to this cache, and the next layout with other inputs overwrites it.
    cachedKey_ = {text, color, fontStyle, fontSize, alignment, richText, horizontalOverflow, lineSpacing, rect};
    cached_ = true;
    std::vector<PlacedRun>& out = cachedRuns_;
    out.clear();
    if (text.empty()) return out;
    Measured m = Measure(horizontalOverflow == Overflow::Wrap ? rect.width : 0);
    float lineH = FontMetrics::LineHeight(fontStyle, fontSize) * lineSpacing;
    float total = lineH * static_cast<float>(m.lines.size());
    // Anchors are declared in rows of three, so MiddleRight, value 5, gives row 1 and column 2.
    // Reordering the enum breaks this.
    int a = static_cast<int>(alignment);
    int row = a / 3, col = a % 3;
    float top = rect.y + rect.height;  // y up: the rectangle's top edge
    // With y 0, height 100 and two lines of 20, the block's top is 50 + 20 = 70.
    if (row == 1) top = rect.y + rect.height * 0.5f + total * 0.5f;
    if (row == 2) top = rect.y + total;
    for (size_t li = 0; li < m.lines.size(); ++li) {
        float w = m.widths[li];
        float x = rect.x;
        if (col == 1) x = rect.x + (rect.width - w) * 0.5f;
        if (col == 2) x = rect.x + rect.width - w;
        float y = top - lineH * static_cast<float>(li);
        for (auto& run : m.lines[li]) {
            float rw = FontMetrics::Width(run.text, run.style, fontSize);
            if (!run.text.empty()) out.push_back({run, {x, y}});
            x += rw;
        }
    }
    return out;
}

void Text::Draw(UiPainter& painter, const UiLayout::Node& node, float groupAlpha) const {
    if (text.empty()) return;
    for (auto& placed : Layout(node.LocalRect())) {
        UiTextDraw d;
        d.text = placed.run.text;
        d.style = placed.run.style;
        d.fontSize = fontSize;
        d.origin = placed.origin;
        d.toCanvas = node.toCanvas;
        // Tagged colours keep their own rgb; the label's tint and fades still apply.
        Color c = placed.run.color;
        // Run colours are part of the cached layout, while the tint and group alpha are applied
        // here, so fading by these needs no new layout.
        d.color = {c.r * stateTint.r, c.g * stateTint.g, c.b * stateTint.b, c.a * stateTint.a * groupAlpha};
        if (d.color.a > 0) painter.DrawText(d);
    }
}
