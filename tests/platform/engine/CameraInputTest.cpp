/*
 * Checks the conversion between screen pixels and world units, the choice of main camera, and how
 * pointer input becomes touches. Pointer calls only queue an event; the input step of a later
 * frame turns it into a touch phase, so each expectation depends on how many frames ran since the
 * call.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

namespace {
class CameraInput : public EngineFixture {
protected:
    // The screen size is static and outlasts the fixture, so it goes back to the 1080 by 1920 that
    // the expected numbers here assume.
    void TearDown() override {
        Camera::SetScreenSize({1080, 1920});
        EngineFixture::TearDown();
    }
};
}  // namespace

TEST_F(CameraInput, ScreenAndWorldPointsConvertBothWays) {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->localPosition = {1, 2, -10};
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 8;
    ASSERT_EQ(Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.f / 1920.f);

    struct Case {
        Vec3 screen;
        Vec3 world;
    };
    // Half the height seen is 8 units, so half the width is 8 * 0.5625 = 4.5. The bottom-left
    // corner is then (-3.5, -6), and pixel (270, 1440), a quarter across and three quarters up, is
    // (-1.25, 6).
    const float halfW = 8 * 1080.f / 1920.f;
    const Case cases[] = {
        {{540, 960, 0}, {1, 2, -10}},                   // centre
        {{0, 0, 0}, {1 - halfW, 2 - 8, -10}},           // bottom-left corner
        {{1080, 1920, 10}, {1 + halfW, 2 + 8, 0}},      // top-right, 10 in front of the camera
        {{270, 1440, 0}, {1 - halfW / 2, 2 + 4, -10}},
    };
    for (const Case& c : cases) {
        const Vec3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        const Vec3 back = cam->WorldToScreenPoint(c.world);
        // The tolerance is looser because it is in pixels: 1920 pixels cover 16 units, 120 to the
        // unit, so a world error of 1e-4 is already about 0.01 pixel.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
    // A landscape window changes the aspect, not the height seen.
    const Vec3 wide = cam->ScreenToWorldPoint({1920, 1080, 0}, {1920, 1080});
    // The size passed in replaces the static one for this call: the half width becomes 8 * 1.778 =
    // 14.22, giving x = 15.22, while y stays 2 + 8 = 10.
    EXPECT_NEAR(wide.x, 1 + 8 * 1920.f / 1080.f, 1e-4);
    EXPECT_NEAR(wide.y, 10, 1e-4);
}

TEST_F(CameraInput, MainCameraPrefersTheTaggedActiveOne) {
    auto* plain = GameObject::Create("plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain);
    auto* tagged = GameObject::Create("tagged");
    tagged->tag = "MainCamera";
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    tagged->SetActive(false);
    // An untagged camera is only the fallback, even though it was created first.
    EXPECT_EQ(Camera::main(), plain);
}

TEST_F(CameraInput, ATouchIsSeenFromTheFrameAfterItIsFedUntilTheFrameAfterRelease) {
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::PointerDown({100, 200});
    EXPECT_EQ(Input::touchCount(), 0);  // applied at the next frame's input step
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::PointerMove({110, 190});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, -10}));
    Input::PointerUp();
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// One pointer event is applied per frame, so four events fed together take four frames. Applied at
// once, a Began would be overwritten by its Ended before a frame could see it.
TEST_F(CameraInput, AQuickTapWithinOneFrameIsNotLost) {
    Input::PointerDown({5, 5});
    Input::PointerUp();
    Input::PointerDown({50, 50});
    Input::PointerUp();
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
    for (TouchPhase phase : expected) {
        RunFrames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, phase);
        EXPECT_EQ(Input::pointerEvents().size(), 1u);
    }
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::pointerEvents().empty());
}
