#pragma once
// A text label in DejaVu Sans regular or bold. Lines break at '\n' and, with Wrap, at spaces to fit
// the rectangle's width; rich-text colour tags (<color=green>+5</color>) colour parts of it.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text final : public Graphic {
public:
    enum class Overflow { Wrap, Overflow };

    std::string text;
    FontStyle fontStyle = FontStyle::Regular;
    int fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    Overflow horizontalOverflow = Overflow::Wrap;
    float lineSpacing = 1;

    Text& SetText(std::string s) { text = std::move(s); return *this; }
    Text& SetFont(FontStyle style, int size) { fontStyle = style; fontSize = size; return *this; }
    Text& SetAlignment(TextAnchor a) { alignment = a; return *this; }
    Text& SetColor(Color c) { color = c; return *this; }

    // Width and height the text needs with no wrapping (tags not counted).
    float preferredWidth() const;
    float preferredHeight() const;

    struct PlacedRun {
        RichText::Run run;
        Vec2 origin;  // top-left, local space
    };
    // Runs as drawn in a rectangle (pivot-relative local space).
    const std::vector<PlacedRun>& Layout(const Rect& rect) const;

    void Draw(UiPainter& painter, const UiLayout::Node& node, float groupAlpha) const override;

private:
    struct Measured {
        std::vector<RichText::Line> lines;
        std::vector<float> widths;
    };
    Measured Measure(float wrapWidth) const;

    // The last layout, reused while nothing that shapes it changed (labels redraw every frame).
    struct LayoutKey {
        std::string text;
        Color color;
        FontStyle style;
        int size;
        TextAnchor alignment;
        bool richText;
        Overflow overflow;
        float lineSpacing;
        Rect rect;
        bool Matches(const Text& t, const Rect& r) const {
            return rect == r && size == t.fontSize && style == t.fontStyle && alignment == t.alignment &&
                   richText == t.richText && overflow == t.horizontalOverflow && lineSpacing == t.lineSpacing &&
                   color == t.color && text == t.text;
        }
    };
    mutable LayoutKey cachedKey_{};
    mutable std::vector<PlacedRun> cachedRuns_;
    mutable bool cached_ = false;
};
