/*
 * Checks a scrolling label made of two copies of one text. The fixture builds the box and both
 * copies, and SetSongNameAndInit then decides from the text's width whether to scroll, so it has
 * to be called before any frames are run. Text that fits rests with the second copy hidden; wider
 * text moves left with the second copy one text width behind the first.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "platform/ui/Text.h"
#include "ui/common/MovingTextHelper.h"

using namespace uitest;

namespace {
class Marquee : public EngineFixture {
protected:
    MovingTextHelper* Build(float boxWidth) {
        Canvas* canvas = MakeCanvas();
        auto* box = MakeRect("SongName", canvas->transform(), {0, 0}, {boxWidth, 80});
        auto copy = [&](const char* name) {
            auto* rt = RectTransform::Ensure(GameObject::Create(name, box->transform()));
            // Anchor and pivot sit at the left middle, so x = 0 puts a copy's left edge on the
            // box's left edge and the x readings are offsets from there.
            rt->SetAnchor({0, 0.5f}).SetPivot({0, 0.5f}).SetSize({0, 80});
            auto* t = rt->gameObject()->AddComponent<Text>();
            // The rect is zero units wide, so the text has to be allowed to run past it.
            t->horizontalOverflow = Text::Overflow::Overflow;
            return t;
        };
        auto* m = box->AddComponent<MovingTextHelper>();
        m->text1 = copy("Text1");
        m->text2 = copy("Text2");
        return m;
    }
    static float X(const Ref<Text>& t) { return t->GetComponent<RectTransform>()->anchoredPosition().x; }
};
}  // namespace

TEST_F(Marquee, NarrowTextStaysStillWithOneCopy) {
    MovingTextHelper* m = Build(1000);
    m->SetSongNameAndInit("Cat");
    RunFrames(5);
    EXPECT_FALSE(m->bNeedScroll);
    EXPECT_FLOAT_EQ(X(m->text1), 0);
    EXPECT_TRUE(m->text1->gameObject()->activeSelf());
    EXPECT_FALSE(m->text2->gameObject()->activeSelf());
}

TEST_F(Marquee, WideTextScrollsOneUnitPerFrameAndWraps) {
    MovingTextHelper* m = Build(100);
    m->SetSongNameAndInit("A rather long opponent name");
    const float w = m->textWidth;
    ASSERT_GT(w, 100);
    EXPECT_TRUE(m->text2->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(X(m->text2), w);
    RunFrames(3);
    EXPECT_FLOAT_EQ(X(m->text1), -3);
    EXPECT_FLOAT_EQ(X(m->text2), w - 3);
    // Frame time does not matter: a slow frame still moves one unit.
    AdvanceRealTime(0.5);
    RunFrames(1);
    EXPECT_FLOAT_EQ(X(m->text1), -4);
    // text1 passes -w, is moved behind text2 and shows there one frame later, one unit on.
    int frames = 0;
    while (X(m->text1) >= -w && frames < 5000) RunFrames(1), ++frames;
    // The loop also ends at its cap of 5000 frames; this line fails if the text never got past -w.
    EXPECT_LT(X(m->text1), -w);
    // The stored position has already wrapped to w while the rect still shows the old one. The
    // next frame moves it one unit and shows w - 1.
    EXPECT_FLOAT_EQ(m->v2Text1.x, w);
    RunFrames(1);
    EXPECT_FLOAT_EQ(X(m->text1), w - 1);
}
