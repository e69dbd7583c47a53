// The desktop's own ways to play, on the real game: the mouse that leads the racket after the
// first click, Escape/P pausing a rally, Escape closing popups, the wheel on scrolling lists, and
// a hidden window holding the game until the player goes on.
#include <gtest/gtest.h>

#include "gameplay/RallyFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SnapStrip.h"
#include "platform/ui/UiDriverCommands.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/ObjectQueries.h"
#include "ui/leaderboard/UILeaderboard.h"
#include "ui/hud/UIPause.h"
#include "ui/shop/UIShop.h"

namespace {
class DesktopControls : public RallyFixture {
protected:
    void TearDown() override {
        Application::BringToForeground();
        RallyFixture::TearDown();
    }

    Vec2 Screen(Vec3 world) {
        const Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vec3 Racket() { return game->Player->transform()->position(); }
    Vec3 BallAt() { return game->Ball->transform()->position(); }
    void Key(KeyCode key) {
        Input::KeyDown(key);
        RunFrames(1);
    }
    // Mouse over the middle of a widget.
    void HoverOver(GameObject* obj) {
        Input::PointerHover(Canvas::CanvasToScreen(RectTransform::Ensure(obj)->CanvasCenter()));
    }
    UIPause* Pause() {
        auto all = FindObjectsOfType<UIPause>(true);
        return all.empty() ? nullptr : all.front();
    }
    // Under way: the first touch made, the cat's serve in the air.
    void RallyUnderWay() {
        Start(Mode::Training);
        Park();
        Lift();
        ASSERT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; })) << "no serve came";
        RunFrames(5);
    }
    // Game time and the ball stand still over a second of frames.
    void ExpectHeld(const char* why) {
        SCOPED_TRACE(why);
        const float t = Time::time();
        const Vec3 ball = BallAt();
        RunFrames(60);
        EXPECT_EQ(Time::time(), t);
        EXPECT_EQ(BallAt(), ball);
        EXPECT_TRUE(game->isPlayingGame);
    }
    void ExpectRunning(const char* why) {
        SCOPED_TRACE(why);
        const float t = Time::time();
        const Vec3 ball = BallAt();
        RunFrames(3);
        EXPECT_GT(Time::time(), t);
        EXPECT_NE(BallAt(), ball);
    }
};
}  // namespace

TEST_F(DesktopControls, AfterTheFirstClickTheRacketFollowsTheMouseWithoutAButton) {
    Start(Mode::Training);
    RunFrames(1);
    const Vec3 home = Racket();
    // Before the first click the hovering mouse moves nothing and starts nothing.
    Input::PointerHover(Screen({2, -5, 0}));
    RunFrames(30);
    EXPECT_EQ(Racket(), home);
    EXPECT_FALSE(game->PlayerController->isStart);

    // Click and let go: the rally is armed, and the racket goes where the mouse goes.
    Input::PointerDown(Screen({0, -3.5f, 0}));
    RunFrames(1);
    Input::PointerUp();
    RunFrames(1);
    EXPECT_TRUE(game->PlayerController->isStart);
    Input::PointerHover(Screen({2, -5, 0}));
    RunFrames(90);
    EXPECT_NEAR(Racket().x, 2, 0.05);
    EXPECT_NEAR(Racket().y, -5, 0.05);
    EXPECT_NEAR(game->Player->transform()->localEulerAngles.z, -30, 1);

    // Out of the window (or a finger took over): the racket stays where it is.
    Input::PointerLeave();
    RunFrames(2);
    const Vec3 left = Racket();
    RunFrames(30);
    EXPECT_EQ(Racket(), left);
}

TEST_F(DesktopControls, EscapeOrPPausesARallyAndAnyTapOrKeyGoesOn) {
    struct Case {
        const char* name;
        KeyCode pause;
        bool resumeByTap;
    };
    const Case cases[] = {{"escape, then a key", KeyCode::Escape, false}, {"P, then a tap", KeyCode::P, true}};
    RallyUnderWay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Key(c.pause);
        ASSERT_TRUE(Pause() && Pause()->IsShowing());
        EXPECT_TRUE(Time::IsHeld(TimeHold::PauseMenu));
        Transform* text = Pause()->transform()->Find("Root/TitleRibbon/PausedText");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->gameObject()->GetComponent<Text>()->text, "PAUSED");
        EXPECT_TRUE(Pause()->ResumeButton && Pause()->HomeButton);
        ExpectHeld("paused");
        // The key that paused does not also go on, and a repeat of it is just another key.
        if (c.resumeByTap) {
            Input::PointerDown({540, 960});
            RunFrames(1);
            Input::PointerUp();
        } else {
            Input::KeyDown(KeyCode::Other);
        }
        RunFrames(1);
        EXPECT_FALSE(Pause()->IsShowing());
        EXPECT_FALSE(Time::IsHeld(TimeHold::PauseMenu));
        ExpectRunning("going on");
    }
}

TEST_F(DesktopControls, AHiddenWindowHoldsTheRallyUntilThePlayerGoesOn) {
    RallyUnderWay();
    PlayerPrefs::DeleteKey("USER_DATA_PREF");
    Application::SendToBackground();
    // The pause path ran: the profile was stored on the way out.
    EXPECT_TRUE(PlayerPrefs::HasKey("USER_DATA_PREF"));
    ExpectHeld("in the background");
    Application::BringToForeground();
    // Back, the rally waits on the pause card for the player.
    ASSERT_TRUE(Pause() && Pause()->IsShowing());
    ExpectHeld("back, on the pause card");
    Key(KeyCode::Other);
    ExpectRunning("the player went on");
}

TEST_F(DesktopControls, EscapeOutsideARallyClosesTheTopPopupAsItsCloseButtonWould) {
    MainMenu& menu = *game->UIMainMenu;
    struct Case {
        const char* button;  // opens the popup from the main menu
        GameObject* panel;
    };
    const Case cases[] = {{"LeaderboardButton", menu.UILeaderboard->gameObject()},
                          {"BallButton", menu.Shop->gameObject()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(c.button);
        RunFrames(30);
        GameObject* panel = c.panel;
        ASSERT_TRUE(panel->activeSelf());
        Key(KeyCode::P);  // not a back key
        RunFrames(30);
        EXPECT_TRUE(panel->activeSelf());
        Key(KeyCode::Escape);
        RunFrames(30);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(Pause()->IsShowing());
    }
    // Nothing open: Escape does nothing at all.
    Key(KeyCode::Escape);
    RunFrames(30);
    EXPECT_TRUE(game->UIMainMenu->gameObject()->activeSelf());
}

TEST_F(DesktopControls, TheWheelScrollsTheLeaderboardAndTheOpponentPages) {
    // The opponent pages of the home screen: a notch towards the player is the next page.
    SnapStrip* pages = game->UIMainMenu->SimpleSroll.Get();
    ASSERT_TRUE(pages && pages->NumberOfPanels() > 1);
    const int first = pages->SelectedPanel();
    HoverOver(pages->gameObject());
    Input::Wheel(-1);
    RunFrames(30);
    EXPECT_EQ(pages->SelectedPanel(), first + 1);
    Input::Wheel(0.5f);  // half a notch (a touchpad) waits for the other half
    RunFrames(30);
    EXPECT_EQ(pages->SelectedPanel(), first + 1);
    Input::Wheel(0.5f);
    RunFrames(30);
    EXPECT_EQ(pages->SelectedPanel(), first);

    // The leaderboard's hundred rows (the shop's grids fit one screen with today's catalogue).
    {
        Tap("LeaderboardButton");
        RunFrames(30);
        ScrollRect* list = game->UIMainMenu->UILeaderboard->gameObject()->GetComponentInChildren<ScrollRect>();
        ASSERT_TRUE(list);
        const float top = list->normalizedPosition().y;
        HoverOver(list->gameObject());
        Input::Wheel(-2);
        RunFrames(1);
        const float down = list->normalizedPosition().y;
        EXPECT_LT(down, top);
        Input::Wheel(2);
        RunFrames(1);
        EXPECT_FLOAT_EQ(list->normalizedPosition().y, top);
        // Off the list the wheel moves nothing.
        Input::PointerHover({5, 5});
        Input::Wheel(-2);
        RunFrames(1);
        EXPECT_FLOAT_EQ(list->normalizedPosition().y, top);
        Key(KeyCode::Escape);
        RunFrames(30);
    }
}
