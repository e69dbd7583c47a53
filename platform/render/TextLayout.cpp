/*
 * Breaks text into rows of coloured, styled runs and gives them positions in canvas units. Layout
 * parses the markup, wraps if asked, measures the runs from left to right and then aligns the
 * lines. Measure reports the resulting size, and PlaceBlock finds where a block of that size goes
 * in its box.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextWrap.h"

namespace TextLayout {

Block Layout(const TextDraw& d, float wrapWidth) {
    Block b;
    b.lineHeight = FontMetrics::LineHeight(d.style, d.fontSize) * d.lineSpacing;
    // Empty text gives no lines and zero size, but lineHeight is already set.
    if (d.text.empty() || d.fontSize <= 0) return b;

    std::vector<RichText::Line> rows;
    for (auto& parsed : RichText::Parse(d.text, d.color, d.style, d.richText)) {
        if (wrapWidth > 0) {
            for (auto& row : TextWrap::Wrap(parsed, d.fontSize, wrapWidth)) rows.push_back(std::move(row));
        } else {
            rows.emplace_back();
            for (auto& r : parsed) TextWrap::Append(rows.back(), r, r.text);
        }
    }
    for (auto& runs : rows) {
        Line line;
        float x = 0;
        for (auto& r : runs) {
            const float w = FontMetrics::Width(r.text, r.style, d.fontSize);
            line.runs.push_back({std::move(r.text), r.color, r.style, x, w});
            x += w;
        }
        line.width = x;
        b.width = std::max(b.width, line.width);
        b.lines.push_back(std::move(line));
    }
    // Alignment needs a second pass because the widest line is known only now: a 200 wide line in
    // a 300 wide block moves by 50 when centred.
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
    // With y up, a block 50 high in a box from 100 to 300 gets its top at 225, leaving 75 above
    // and below.
    if (d.valign == VAlign::Middle) top = r.y + (r.height + size.y) * 0.5f;
    if (d.valign == VAlign::Bottom) top = r.y + size.y;
    return {x, top};
}

}  // namespace TextLayout
