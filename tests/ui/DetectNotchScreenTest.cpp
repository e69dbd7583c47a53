/*
 * Checks how DetectNotchScreen refits a stretched rectangle when the safe area is shorter or
 * narrower than the screen. A case sets the static Screen state, builds a panel with non-zero
 * starting values and runs a frame, after which position and size delta must match exactly.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "platform/engine/Screen.h"
#include "ui/common/DetectNotchScreen.h"

using namespace uitest;

namespace {
class NotchScreen : public EngineFixture {
protected:
    // Screen is static and outlives the objects of a test, so a cut-out left set would shift later
    // layouts.
    void TearDown() override {
        Screen::SetSafeArea(std::nullopt);
        Screen::SetSize(1080, 1920);
        EngineFixture::TearDown();
    }
    // Orientation and offset are written after AddComponent, so they take effect only in the frame
    // the caller runs next.
    RectTransform* Panel(NotchScreenOrientaton o, float offsetY = 0) {
        Canvas* canvas = MakeCanvas();
        auto* rt = RectTransform::Ensure(GameObject::Create("MainMenu", canvas->transform()));
        rt->Stretch();
        rt->SetAnchoredPosition({12, 34});
        rt->sizeDelta = {-8, -6};
        auto* d = rt->gameObject()->AddComponent<DetectNotchScreen>();
        d->GameOrientation = o;
        d->offset = {0, offsetY, 0};
        return rt;
    }
};
}  // namespace

TEST_F(NotchScreen, InsetFollowsTheSafeAreaShortfall) {
    struct Case {
        const char* name;
        NotchScreenOrientaton orientation;
        std::optional<Rect> safe;
        float offsetY;
        Vec2 position, sizeDelta;
    };
    // In both portrait rows with an inset, y is -0.375 and the height delta -1.25 times the inset:
    // 40 gives -15 and -50. About a centred pivot, the top drops by 40 and the bottom rises by 10.
    const Case cases[] = {
        // No cut-out, no offset: the adjusted axis is set to 0, the other is kept.
        {"portrait, no cut-out", NotchScreenOrientaton::Portrait, std::nullopt, 0, {12, 0}, {-8, 0}},
        // inset = (1920 - 1760) / 4 = 40 → y = -15, height delta = -50
        {"portrait, 160 px cut-out", NotchScreenOrientaton::Portrait, Rect{0, 0, 1080, 1760}, 0, {12, -15}, {-8, -50}},
        // inset = 0 + 8 → y = -3, height delta = -10
        {"portrait, offset only", NotchScreenOrientaton::Portrait, std::nullopt, 8, {12, -3}, {-8, -10}},
        // half = (1080 - 1000) / 2 = 40 → x = 0, width delta = -80
        {"landscape, 80 px cut-out", NotchScreenOrientaton::Landscape, Rect{40, 0, 1000, 1920}, 0, {0, 34}, {-80, -6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetSafeArea(c.safe);
        RectTransform* rt = Panel(c.orientation, c.offsetY);
        RunFrames(1);
        EXPECT_EQ(rt->anchoredPosition(), c.position);
        EXPECT_EQ(rt->sizeDelta, c.sizeDelta);
    }
    EXPECT_TRUE(Logged(LogLevel::Info, "MainMenu ::areaSafe:: (1000.00, 1920.00)"));
    EXPECT_TRUE(Logged(LogLevel::Info, "MainMenu ::screenSize:: (1080.00, 1920.00)"));
}

TEST_F(NotchScreen, ActsOnceAndNeedsARectangle) {
    Screen::SetSafeArea(Rect{0, 0, 1080, 1760});
    RectTransform* rt = Panel(NotchScreenOrientaton::Portrait);
    RunFrames(3);
    // Still a single inset after three frames (40 * 1.25); one added per frame would reach -150.
    EXPECT_EQ(rt->sizeDelta.y, -50);
    auto* plain = GameObject::Create("Plain");
    plain->AddComponent<DetectNotchScreen>();
    RunFrames(1);  // nothing to move, nothing logged
    EXPECT_FALSE(Logged(LogLevel::Info, "Plain ::"));
}
