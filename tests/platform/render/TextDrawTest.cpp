/*
 * Checks text in stages: the sizes and coloured runs TextLayout works out, the pixels the
 * offscreen renderer draws from them, and the textures it keeps between draws. The layout tests
 * call TextLayout alone; the drawing tests start a pipeline and begin a frame before DrawText.
 * Placement and colour are then judged from the pixels read back, without comparing glyph shapes,
 * so the tolerances leave room for the font's own margins. Canvas coordinates run upwards at twice
 * the output's scale, while image rows run downwards.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/render/TextLayout.h"

using namespace rendertest;

namespace {

class TextDrawing : public RenderFixture {
protected:
    // Bounding box (output pixels) of pixels that differ from the background.
    struct Ink {
        // The box starts inside out, so the first ink pixel sets all four sides through min and
        // max. With no ink x1 stays at -1, which is what any() tests; the other values mean
        // nothing then.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        bool any() const { return x1 >= 0; }
    };
    // Any difference from the background counts, so faint smoothed glyph edges widen the box too.
    static Ink InkOf(const PixelImage& img, uint32_t background) {
        Ink ink;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (Rgb(img.At(x, y)) != background) {
                    ink.x0 = std::min(ink.x0, x);
                    ink.y0 = std::min(ink.y0, y);
                    ink.x1 = std::max(ink.x1, x);
                    ink.y1 = std::max(ink.y1, y);
                }
        return ink;
    }
};

TextDraw Label(std::string_view text, int size = 48) {
    TextDraw d;
    d.text = text;
    d.fontSize = size;
    return d;
}

}  // namespace

TEST(TextMeasure, WiderAndTallerTextMeasuresSo) {
    struct Pair {
        TextDraw narrow, wide;
    };
    TextDraw bold = Label("Score 12");
    bold.style = FontStyle::Bold;
    // Each pair changes one thing: the letter, the length, the weight, the size or the markup. In
    // the last, counting the tags as text would make the narrow side far wider than three letters.
    const Pair pairs[] = {
        {Label("i"), Label("W")},
        {Label("Play"), Label("Play again")},
        {Label("Score 12"), bold},
        {Label("Score", 32), Label("Score", 64)},
        {Label("<color=red>ab</color>"), Label("abc")},  // tags take no room
    };
    for (const Pair& p : pairs)
        EXPECT_LT(TextLayout::Measure(p.narrow).x, TextLayout::Measure(p.wide).x) << p.narrow.text << " / " << p.wide.text;

    const float line = TextLayout::Measure(Label("A")).y;
    EXPECT_GT(line, 48 * 0.9f);
    EXPECT_FLOAT_EQ(TextLayout::Measure(Label("A\nB\nC")).y, 3 * line);

    TextDraw wrapped = Label("the quick brown fox jumps over the lazy dog");
    wrapped.wrap = true;
    // Only the width limits the text: a height of 0 must not cut it, since at least three lines
    // are expected.
    wrapped.box = {0, 0, 300, 0};
    Vec2 size = TextLayout::Measure(wrapped);
    EXPECT_LE(size.x, 300);
    EXPECT_GE(size.y, 3 * line);
    // A word wider than the box keeps a line of its own rather than being cut.
    wrapped.text = "a incomprehensibilities b";
    TextLayout::Block b = TextLayout::Layout(wrapped, 300);
    // The long word is pushed off the line of "a", and "b" cannot join it, hence three lines. The
    // width decides where to break and is no upper bound on a line's width.
    ASSERT_EQ(b.lines.size(), 3u);
    EXPECT_EQ(b.lines[1].runs[0].text, "incomprehensibilities");
    EXPECT_GT(b.lines[1].width, 300);
}

TEST(TextMeasure, RichTextColourTags) {
    const Color base = Color::FromRGBA(0x102030ff);
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, unsigned>> runs;  // text, 0xRRGGBBAA
    };
    // A closing tag returns to the colour around it, so in the nested case "d" is red again after
    // the blue "c", and "e" has the base colour. Six digits mean full alpha, while eight carry
    // their own, here 0x80. The name green is 0x008000, not full green. Where the opening tag is
    // not understood, its closing tag stays in the text as well.
    const Case cases[] = {
        {"<color=green>+5</color> coins", {{"+5", 0x008000ff}, {" coins", 0x102030ff}}},
        {"<color=red>-1</color>", {{"-1", 0xff0000ff}}},
        {"<color=RED>x</color>", {{"x", 0xff0000ff}}},
        {"<color=#00FF00>x</color>y", {{"x", 0x00ff00ff}, {"y", 0x102030ff}}},
        {"<color=#ff000080>x</color>", {{"x", 0xff000080}}},
        {"<color=\"green\">x</color>", {{"x", 0x008000ff}}},
        {"a<color=red>b<color=#0000ff>c</color>d</color>e",
         {{"a", 0x102030ff}, {"b", 0xff0000ff}, {"c", 0x0000ffff}, {"d", 0xff0000ff}, {"e", 0x102030ff}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", 0x102030ff}}},  // unknown: shown as written
        {"<color=#12345>x", {{"<color=#12345>x", 0x102030ff}}},
        {"5 < 6 </color>", {{"5 < 6 </color>", 0x102030ff}}},
    };
    // Rounding undoes the trip through float: 128 / 255 * 255 may come out just under 128, and
    // truncating would give 127.
    auto pack = [](Color c) {
        auto b = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
        return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
    };
    for (const Case& c : cases) {
        TextDraw d = Label(c.text);
        d.color = base;
        // Width 0 must not break the text, so all runs are expected in the first line. Comparing
        // the whole list also shows that text of one colour is not split into several runs.
        TextLayout::Block b = TextLayout::Layout(d, 0);
        ASSERT_EQ(b.lines.size(), 1u) << c.text;
        std::vector<std::pair<std::string, unsigned>> got;
        for (auto& r : b.lines[0].runs) got.emplace_back(r.text, pack(r.color));
        EXPECT_EQ(got, c.runs) << c.text;
    }
}

TEST_F(TextDrawing, TextSitsWhereItsAlignmentSays) {
    OffscreenRenderer& r = StartPipeline();
    const Rect box{100, 100, 880, 1720};
    struct Case {
        HAlign h;
        VAlign v;
        float fx, fy;  // expected ink centre as a fraction of the box (from the top-left)
    };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 0, 0},      {HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
        {HAlign::Right, VAlign::Bottom, 1, 1},  {HAlign::Right, VAlign::Top, 1, 0},
    };
    for (const Case& c : cases) {
        // Starting a new frame clears the last case's text, which would otherwise stretch the ink
        // box.
        r.BeginFrame(Color::black());
        TextDraw d = Label("Hello", 80);
        d.box = box;
        d.align = c.h;
        d.valign = c.v;
        r.DrawText(d);
        PixelImage img;
        ASSERT_TRUE(r.ReadPixels(img));
        Ink ink = InkOf(img, kBlack);
        ASSERT_TRUE(ink.any());
        // Box in output pixels (scale 0.5, y down).
        const float bx = box.x * 0.5f, by = (1920 - box.y - box.height) * 0.5f, bw = box.width * 0.5f, bh = box.height * 0.5f;
        // The box is 440x860 output pixels with its top-left at 50, 50; the top comes from (1920 -
        // 100 - 1720) * 0.5.
        const float cx = (ink.x0 + ink.x1) * 0.5f, cy = (ink.y0 + ink.y1) * 0.5f;
        // For ink 100 wide, the expected centre x is 100 at the left, 270 in the middle and 440 at
        // the right, where the ink's edge meets the box's at 490.
        const float inkW = static_cast<float>(ink.x1 - ink.x0), inkH = static_cast<float>(ink.y1 - ink.y0);
        // Where the ink centre would be if the ink box were pushed to that side of the box.
        const float ex = bx + inkW * 0.5f + (bw - inkW) * c.fx, ey = by + inkH * 0.5f + (bh - inkH) * c.fy;
        // Glyphs do not fill their line to its edges, and above and below them the gap is larger,
        // so the vertical check is looser.
        EXPECT_NEAR(cx, ex, 8) << static_cast<int>(c.h) << "," << static_cast<int>(c.v);
        EXPECT_NEAR(cy, ey, 12) << static_cast<int>(c.h) << "," << static_cast<int>(c.v);
    }
}

TEST_F(TextDrawing, TaggedRunsAreDrawnInTheirColours) {
    OffscreenRenderer& r = StartPipeline();
    r.BeginFrame(Color::black());
    // Both runs have the same letters and the box spans the canvas, so the colours meet at the
    // image's middle when the line is centred.
    TextDraw d = Label("<color=red>MMMM</color><color=#0000ff>MMMM</color>", 120);
    d.box = {0, 860, 1080, 200};
    r.DrawText(d);
    PixelImage img;
    ASSERT_TRUE(r.ReadPixels(img));
    // Strongly red pixels only on the left half, strongly blue ones only on the right half.
    int redLeft = 0, redRight = 0, blueLeft = 0, blueRight = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint32_t c = Rgb(img.At(x, y));
            const int rr = c >> 16, bb = c & 0xff;
            const bool left = x < img.width / 2;
            // Smoothed edge pixels are dim against black and fall below 200, so only solid strokes
            // are counted.
            if (rr > 200 && bb < 60) ++(left ? redLeft : redRight);
            if (bb > 200 && rr < 60) ++(left ? blueLeft : blueRight);
        }
    EXPECT_GT(redLeft, 200);
    EXPECT_GT(blueRight, 200);
    EXPECT_EQ(redRight, 0);
    EXPECT_EQ(blueLeft, 0);
}

TEST_F(TextDrawing, RenderedTextIsCachedPerStringSizeAndColourNotAlpha) {
    OffscreenRenderer& r = StartPipeline();
    r.BeginFrame(Color::black());
    TextDraw d = Label("Score 10");
    d.box = {0, 0, 1080, 1920};
    r.DrawText(d);
    const size_t one = r.textCache().size();
    EXPECT_EQ(one, 1u);
    d.color.a = 0.5f;  // a fade reuses the texture
    r.DrawText(d);
    EXPECT_EQ(r.textCache().size(), one);
    struct Change {
        const char* what;
        std::function<void(TextDraw&)> apply;
    };
    // Red differs from the label's default colour, and 50 from its default size of 48, so each
    // change asks for a new texture.
    const Change changes[] = {
        {"string", [](TextDraw& t) { t.text = "Score 11"; }},
        {"size", [](TextDraw& t) { t.fontSize = 50; }},
        {"colour", [](TextDraw& t) { t.color = Color::FromRGBA(0xff0000ff); }},
        {"font", [](TextDraw& t) { t.style = FontStyle::Bold; }},
        {"wrap width", [](TextDraw& t) { t.wrap = true; t.box.width = 500; }},
    };
    size_t expected = one;
    for (const Change& c : changes) {
        // Starting from the plain label each time keeps changes from piling up, so one entry is
        // due per case.
        TextDraw t = Label("Score 10");
        t.box = {0, 0, 1080, 1920};
        c.apply(t);
        r.DrawText(t);
        // The first draw adds an entry and the repeat finds it. Earlier entries must stay, so the
        // count climbs from 1 to 6.
        EXPECT_EQ(r.textCache().size(), ++expected) << c.what;
        r.DrawText(t);
        EXPECT_EQ(r.textCache().size(), expected) << c.what;
    }
}
