// The desktop's extra inputs as the frame loop hands them to the game: the mouse that is there
// without a button, keys and the wheel, each read in the one frame it was applied, and keys held
// from their press to their release.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

namespace {
class DesktopInput : public EngineFixture {};
}  // namespace

TEST_F(DesktopInput, KeysAndTheWheelCountForTheFrameTheyArriveInOnly) {
    Input::KeyDown(KeyCode::Escape);
    Input::Wheel(-1);
    Input::Wheel(-0.5f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // not before the input step
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::P));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FLOAT_EQ(Input::wheelDelta(), -1.5f);
    RunFrames(1);
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_EQ(Input::wheelDelta(), 0);
}

TEST_F(DesktopInput, AKeyIsHeldFromItsPressToItsReleaseAndAtLeastForOneFrame) {
    struct Case {
        const char* what;
        std::function<void()> release;  // fed after the press, before the frame that applies it
        std::vector<bool> held;         // frame by frame from the press's frame
    };
    const Case cases[] = {
        {"released two frames later", [] {}, {true, true, false, false}},
        {"pressed and released in one frame", [] { Input::KeyUp(KeyCode::Left); }, {true, false, false, false}},
        {"the window lost the keyboard", [] { Input::ReleaseKeys(); }, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::KeyDown(KeyCode::Left);
        c.release();
        for (size_t frame = 0; frame < c.held.size(); ++frame) {
            if (frame == 2) Input::KeyUp(KeyCode::Left);
            RunFrames(1);
            EXPECT_EQ(Input::GetKey(KeyCode::Left), c.held[frame]) << "frame " << frame;
            EXPECT_EQ(Input::GetKeyDown(KeyCode::Left), frame == 0) << "frame " << frame;
            EXPECT_FALSE(Input::GetKey(KeyCode::Right));
        }
    }
}

TEST_F(DesktopInput, TheMouseIsPresentFromItsFirstMoveUntilItLeaves) {
    struct Step {
        const char* what;
        std::function<void()> feed;
        bool present;
        Vec2 at;
    };
    const Step steps[] = {
        {"nothing yet", [] {}, false, {}},
        {"hover", [] { Input::PointerHover({100, 200}); }, true, {100, 200}},
        {"two moves, the last wins", [] { Input::PointerHover({1, 2}); Input::PointerHover({300, 400}); }, true, {300, 400}},
        {"leave", [] { Input::PointerLeave(); }, false, {300, 400}},
        {"leave then back in", [] { Input::PointerLeave(); Input::PointerHover({5, 6}); }, true, {5, 6}},
        {"in then out", [] { Input::PointerHover({7, 8}); Input::PointerLeave(); }, false, {5, 6}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.feed();
        RunFrames(1);
        EXPECT_EQ(Input::mousePresent(), s.present);
        if (s.present) { EXPECT_EQ(Input::mousePosition(), s.at); }
        EXPECT_EQ(Input::touchCount(), 0);  // hovering is never a touch
    }
}
