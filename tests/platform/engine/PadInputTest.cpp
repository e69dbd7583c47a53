// The game controller as the frame loop hands it to the game: its face buttons answer as keys,
// the held direction merges the arrows, the D-pad and the stick, menu steps repeat while a
// direction is held, and pulling the pad out lets go of everything.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

namespace {
class PadInput : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::PadConnected(true);
        RunFrames(1);
    }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }
};
}  // namespace

TEST_F(PadInput, ThePadsButtonsAnswerAsKeysForTheFrameTheyArriveIn) {
    struct Case {
        PadButton button;
        KeyCode key;
    };
    for (Case c : {Case{PadButton::A, KeyCode::Return}, Case{PadButton::B, KeyCode::Escape}, Case{PadButton::Start, KeyCode::P}}) {
        SCOPED_TRACE(static_cast<int>(c.button));
        Input::PadButtonDown(c.button);
        Input::PadButtonUp(c.button);  // pressed and let go within one frame: still seen
        RunFrames(1);
        EXPECT_TRUE(Input::GetPadButtonDown(c.button));
        EXPECT_FALSE(Input::GetPadButton(c.button));
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        Input::UseKey(c.key);
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << "a used key is read by nothing else";
        RunFrames(1);
        EXPECT_FALSE(Input::GetPadButtonDown(c.button));
        EXPECT_FALSE(Input::anyKeyDown());
    }
    // Unplugged, a pad presses nothing.
    Input::PadConnected(false);
    Input::PadButtonDown(PadButton::A);
    RunFrames(1);
    EXPECT_FALSE(Input::padConnected());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(PadInput, TheHeldDirectionAddsUpArrowsDpadAndStickPastItsDeadZone) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        std::vector<PadButton> dpad;
        Vec2 stick;
        Vec2 expect;
    };
    const Case cases[] = {
        {"nothing", {}, {}, {}, {0, 0}},
        {"left arrow", {KeyCode::Left}, {}, {}, {-1, 0}},
        {"up arrow and D-pad right", {KeyCode::Up}, {PadButton::DpadRight}, {}, {1, 1}},
        {"left and right cancel", {KeyCode::Left}, {PadButton::DpadRight}, {}, {0, 0}},
        {"a drifting stick is centred", {}, {}, {0.2f, -0.24f}, {0, 0}},
        {"the stick half way past its dead zone", {}, {}, {0.625f, -1}, {0.5f, -1}},
        {"arrow and stick the same way: no more than full", {KeyCode::Right}, {}, {1, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (KeyCode k : c.keys) Input::KeyDown(k);
        for (PadButton b : c.dpad) Input::PadButtonDown(b);
        Input::PadStick(c.stick);
        RunFrames(2);  // held, not only pressed
        EXPECT_NEAR(Input::directional().x, c.expect.x, 1e-5);
        EXPECT_NEAR(Input::directional().y, c.expect.y, 1e-5);
        for (KeyCode k : c.keys) Input::KeyUp(k);
        for (PadButton b : c.dpad) Input::PadButtonUp(b);
        Input::PadStick({});
        RunFrames(1);
        EXPECT_EQ(Input::directional(), Vec2{}) << "let go";
    }
    // Bad values from outside never steer past full.
    Input::PadStick({std::nanf(""), 7});
    RunFrames(1);
    EXPECT_EQ(Input::directional(), (Vec2{0, 1}));
}

TEST_F(PadInput, AHeldDirectionStepsOnceThenRepeatsAndUnpluggingLetsGo) {
    std::vector<int> stepFrames;
    Input::PadButtonDown(PadButton::DpadDown);
    for (int f = 0; f < 60; ++f) {
        RunFrames(1);
        if (Input::navigation() == NavStep::Down) stepFrames.push_back(f);
    }
    // At once, after the delay, then every repeat interval (1/60 s frames).
    ASSERT_GE(stepFrames.size(), 3u);
    EXPECT_EQ(stepFrames[0], 0);
    EXPECT_NEAR(stepFrames[1], Input::kRepeatDelay * 60, 1);
    EXPECT_NEAR(stepFrames[2] - stepFrames[1], Input::kRepeatEvery * 60, 1);

    // The stick pushed over steps the same way; a key press steps too, one a frame.
    Input::PadButtonUp(PadButton::DpadDown);
    Input::PadStick({0.1f, 0.8f});
    RunFrames(1);
    EXPECT_EQ(Input::navigation(), NavStep::Up);
    Input::PadStick({});
    Input::KeyDown(KeyCode::BackTab);
    Input::KeyDown(KeyCode::Right);
    RunFrames(1);
    EXPECT_EQ(Input::navigation(), NavStep::Previous);
    Input::KeyUp(KeyCode::BackTab);
    Input::KeyUp(KeyCode::Right);
    RunFrames(1);
    EXPECT_EQ(Input::navigation(), std::nullopt);

    // Pulled out while held: nothing stays held, nothing steers.
    Input::PadButtonDown(PadButton::DpadLeft);
    Input::PadStick({-1, 0});
    RunFrames(1);
    EXPECT_EQ(Input::directional().x, -1);
    Input::PadConnected(false);
    RunFrames(1);
    EXPECT_FALSE(Input::GetPadButton(PadButton::DpadLeft));
    EXPECT_EQ(Input::directional(), Vec2{});
    EXPECT_EQ(Input::navigation(), std::nullopt);
}
