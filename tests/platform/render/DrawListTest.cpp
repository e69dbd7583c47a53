/*
 * Records a fixed sequence of draw calls into a DrawList and checks two things: reading the list
 * back gives the same commands with the same values, and two lists compare equal only while their
 * recorded input matches. Both tests get their data from Record, which fills one sprite, one text
 * and one text run, lets an optional callback alter them, then writes eight commands from Begin to
 * Stamp. The expected values in the first test are therefore tied to the literals in Record and
 * must change along with them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/DrawList.h"

namespace {
// One frame's worth of calls, each field set to something other than its default.
void Record(DrawList& list, const std::function<void(SpriteDraw&, TextDraw&, TextRunDraw&)>& tweak = {}) {
    std::string name = "ball";  // copied into the list: the caller's text may go away
    SpriteDraw s;
    s.sprite = name;
    s.center = {10, 20};
    s.size = {30, -40};
    s.rotation = 15;
    s.flipY = true;
    s.uv = {0.25f, 0, 0.5f, 1};
    s.color = {1, 0.5f, 0.25f, 0.75f};
    s.sliced = true;
    s.border = {1, 2, 3, 4};
    s.borderScale = 0.5f;
    TextDraw t;
    t.text = "SCORE";
    t.style = FontStyle::Bold;
    t.fontSize = 72;
    t.box = {1, 2, 300, 100};
    t.align = HAlign::Right;
    t.wrap = true;
    TextRunDraw run;
    run.text = "+5";
    run.origin = {5, 6};
    run.scale = {1.5f, 1.5f};
    run.rotation = -10;
    // Runs after the fields are filled and before anything is recorded, so a tweak overrides the
    // values above and still reaches the list.
    if (tweak) tweak(s, t, run);
    list.Begin(Color::FromRGBA(0x102030ff));
    list.Sprite(s);
    // Same length as "ball", so a list that kept only a view of this string would read back
    // "gone".
    name = "gone";
    list.Clip({0, 0, 100, 200});
    list.Text(t);
    list.ResetClip();
    list.TextRun(run);
    list.Fill({1, 2, 3, 4}, Color::black());
    list.Stamp(42);
}

TEST(DrawList, ReadsBackWhatWasWritten) {
    DrawList list;
    Record(list);
    size_t at = 0;
    DrawList::Command c;
    std::vector<DrawList::Op> ops;
    // Next moves the position on and returns false at the end; c is reused, so each case checks
    // only fields that belong to its own op.
    while (list.Next(at, c)) {
        ops.push_back(c.op);
        switch (c.op) {
            case DrawList::Op::Begin: EXPECT_EQ(c.color, Color::FromRGBA(0x102030ff)); break;
            case DrawList::Op::Sprite:
                EXPECT_EQ(c.sprite.sprite, "ball");
                EXPECT_EQ(c.sprite.size.y, -40);
                EXPECT_TRUE(c.sprite.flipY);
                EXPECT_FALSE(c.sprite.flipX);
                EXPECT_EQ(c.sprite.uv.width, 0.5f);
                EXPECT_EQ(c.sprite.color.a, 0.75f);
                EXPECT_EQ(c.sprite.border, (SliceBorders{1, 2, 3, 4}));
                EXPECT_EQ(c.sprite.borderScale, 0.5f);
                break;
            case DrawList::Op::Text:
                EXPECT_EQ(c.text.text, "SCORE");
                EXPECT_EQ(c.text.style, FontStyle::Bold);
                EXPECT_EQ(c.text.align, HAlign::Right);
                EXPECT_TRUE(c.text.wrap);
                EXPECT_EQ(c.text.box.width, 300);
                break;
            case DrawList::Op::TextRun:
                EXPECT_EQ(c.run.text, "+5");
                EXPECT_EQ(c.run.rotation, -10);
                EXPECT_EQ(c.run.scale.x, 1.5f);
                break;
            case DrawList::Op::Clip: EXPECT_EQ(c.rect.height, 200); break;
            case DrawList::Op::Fill: EXPECT_EQ(c.rect.width, 3); break;
            case DrawList::Op::Stamp: EXPECT_EQ(c.stamp, 42u); break;
            case DrawList::Op::ResetClip: break;
        }
    }
    using Op = DrawList::Op;
    // The checks in the switch run only for commands that turn up, so this comparison is what
    // catches one that is lost, repeated or out of order.
    EXPECT_EQ(ops, (std::vector<Op>{Op::Begin, Op::Sprite, Op::Clip, Op::Text, Op::ResetClip, Op::TextRun, Op::Fill,
                                    Op::Stamp}));
}

TEST(DrawList, AnyChangeMakesAnotherPicture) {
    DrawList a, b;
    Record(a);
    Record(b);
    // Without this, lists that never compare equal would pass the loop below.
    EXPECT_TRUE(a == b);
    // Each entry alters a single field; "bell" and "SCORF" keep the original lengths, so comparing
    // text sizes alone would miss them.
    const std::function<void(SpriteDraw&, TextDraw&, TextRunDraw&)> changes[] = {
        [](SpriteDraw& s, TextDraw&, TextRunDraw&) { s.center.x += 0.001f; },
        [](SpriteDraw& s, TextDraw&, TextRunDraw&) { s.sprite = "bell"; },
        [](SpriteDraw& s, TextDraw&, TextRunDraw&) { s.flipX = true; },
        [](SpriteDraw&, TextDraw& t, TextRunDraw&) { t.text = "SCORF"; },
        [](SpriteDraw&, TextDraw& t, TextRunDraw&) { t.valign = VAlign::Top; },
        [](SpriteDraw&, TextDraw&, TextRunDraw& r) { r.color.a = 0.99f; },
    };
    // A new list for each change keeps the changes from adding up.
    for (const auto& change : changes) {
        DrawList c;
        Record(c, change);
        EXPECT_FALSE(a == c);
    }
}
}  // namespace
