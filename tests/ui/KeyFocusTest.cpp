// Menus by keys and a game controller, on the real game: where the focus starts on each screen,
// how the arrows, Tab and the pad move it, what Enter, Space, A, Escape, Backspace and B do, and
// that the rally keeps its keys.
#include <gtest/gtest.h>

#include "gameplay/RallyFixture.h"
#include "platform/engine/ObjectPath.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyFocus.h"
#include "platform/ui/UiDriverCommands.h"
#include "ads/AdsManager.h"
#include "ui/hud/UIPause.h"
#include "ui/common/Widgets.h"

namespace {
// Adds one-frame key and pad presses to the rally fixture, and reads the focus back as an object
// path, so that a failed check prints where the focus went.
class KeyFocusTest : public RallyFixture {
protected:
    void SetUp() override {
        RallyFixture::SetUp();
        RunSeconds(1);  // the home screen has come in
    }
    void TearDown() override {
        // The connected pad is input state that outlives the game object tree, so it is unplugged,
        // and a frame run, while the game is still there.
        Input::PadConnected(false);
        RunFrames(1);
        RallyFixture::TearDown();
    }
    // Down and up are both sent before the frame runs, so this is a short press and never a held
    // key.
    void Key(KeyCode key) {
        Input::KeyDown(key);
        Input::KeyUp(key);
        RunFrames(1);
    }
    void Pad(PadButton b) {
        Input::PadButtonDown(b);
        Input::PadButtonUp(b);
        RunFrames(1);
    }
    static std::string Focused() {
        GameObject* f = KeyFocus::focused();
        return f ? ObjectPath(f) : "<none>";
    }
    static bool Showing(const char* name) { return !FindActiveObjectsByName(name).empty(); }
    static GameObject* Find(const char* name) {
        std::string error;
        return FindActiveObjectByName(name, &error);
    }
};

bool Contains(const std::vector<GameObject*>& list, GameObject* obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length is checked first, because the subtraction is unsigned and would wrap for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

TEST_F(KeyFocusTest, TheFocusStartsOnThePrimaryButtonOfTheScreenOnTop) {
    struct Case {
        const char* screen;
        std::function<void()> open;
        const char* primary;
    };
    const Case cases[] = {
        {"home", [] {}, "MainMenu/TrainingBoard/PlayButton"},
        {"ball shop", [this] { Tap("BallButton"); }, "UIShop/Root/CloseButton"},
        {"leaderboard", [this] { Tap("LeaderboardButton"); }, "UILeaderboard/Root/UnlockButton"},
        {"settings drop-down over home", [this] { Tap("SettingToogle"); }, "MainMenu/TrainingBoard/PlayButton"},
        {"an interstitial, once it may close",
         [this] {
             // Boots once more, over the quiet boot the loop has just done, with a configuration
             // under which the interstitial opens.
             Boot(R"({"open_ad_on_off": false, "inter_ad_show_level": 100000, "inter_ad_capping_time": 0})");
             RunSeconds(1);
             AdsManager::instance()->ShowInterstitialAds("endgame");
             ASSERT_TRUE(RunUntil([] { return HouseAdPanel::Current() != nullptr; }, 2));
             HouseAdPanel* ad = HouseAdPanel::Current();
             // Before it may close, the keys press nothing: above all not the ad itself.
             int clicks = 0;
             // Listens on the card itself, so that a key which reached the ad would be counted.
             ad->transform()->Find("Card")->gameObject()->GetComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
             Key(KeyCode::Return);
             Key(KeyCode::Space);
             ASSERT_EQ(HouseAdPanel::Current(), ad);
             EXPECT_EQ(clicks, 0) << "a key clicked the ad";
             ASSERT_TRUE(RunUntil([] { return HouseAdPanel::Current() && HouseAdPanel::Current()->closeAllowed(); }, 10));
             RunFrames(1);
         },
         "HouseAd/CloseButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // A fresh boot for each case: the ring stays once a key has shown it, and the check below
        // needs it hidden.
        Boot(kQuiet);
        RunSeconds(1);
        c.open();
        RunSeconds(1);
        EXPECT_FALSE(KeyFocus::ringVisible()) << "a pointer player never sees the ring";
        Key(KeyCode::Down);  // the first step only shows where the focus is
        EXPECT_TRUE(KeyFocus::ringVisible());
        EXPECT_TRUE(EndsWith(Focused(), c.primary)) << Focused();
    }
}

TEST_F(KeyFocusTest, ArrowsTabAndThePadMoveToTheNearestButtonThatWay) {
    Input::PadConnected(true);
    // Each step starts where the one before it landed, so the order of the table matters and a new
    // row changes the start of those after it.
    struct Step {
        std::function<void()> press;
        const char* what;
        const char* lands;
    };
    // These wrap a press to be made later, when the loop reaches its row.
    auto key = [this](KeyCode k) { return [this, k] { Key(k); }; };
    auto pad = [this](PadButton b) { return [this, b] { Pad(b); }; };
    const Step steps[] = {
        {key(KeyCode::Down), "down: shows the ring", "TrainingBoard/PlayButton"},
        {key(KeyCode::Down), "down", "MainMenu/BacketButton"},
        {key(KeyCode::Left), "left", "MainMenu/BallButton"},
        {key(KeyCode::Left), "left again: nothing there, it stays", "MainMenu/BallButton"},
        {pad(PadButton::DpadRight), "D-pad right", "MainMenu/BacketButton"},
        {key(KeyCode::Right), "right", "MainMenu/LeaderboardButton"},
        {key(KeyCode::Right), "right: nothing that way (the carousel arrow is far up)", "MainMenu/LeaderboardButton"},
        {pad(PadButton::DpadUp), "D-pad up", "TrainingBoard/PlayButton"},
        {key(KeyCode::Tab), "Tab: the next in reading order", "MainMenu/BallButton"},
        {key(KeyCode::BackTab), "Shift+Tab: back", "TrainingBoard/PlayButton"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.press();
        EXPECT_TRUE(EndsWith(Focused(), s.lands)) << Focused();
        // Read after the frame of the press. During a rally the same question after one frame
        // answers yes, so a no here means that the menu took the key.
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::Left) ||
                     Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::Tab))
            << "a step is used up by the menu";
    }

    // The stick: pushed over, one step; held, it steps again after a pause, then steadily.
    Input::PadStick({0, -1});
    // The focus is on PLAY after the last row, so pushing the stick down lands where the arrow
    // did.
    RunFrames(1);
    EXPECT_TRUE(EndsWith(Focused(), "MainMenu/BacketButton")) << Focused();
    // Together with the frame that made the step, the stick has now been held for one frame less
    // than the repeat delay.
    RunFrames(static_cast<int>(Input::kRepeatDelay * 60) - 2);
    EXPECT_TRUE(EndsWith(Focused(), "MainMenu/BacketButton")) << "stepped again before the repeat delay";
    Input::PadStick({0, 0});
    // No frame runs between letting go and this push, so the new direction has to step at once
    // without waiting for the repeat delay.
    Input::PadStick({-0.9f, 0.1f});  // mostly left
    RunFrames(1);
    EXPECT_TRUE(EndsWith(Focused(), "MainMenu/BallButton")) << Focused();
    Input::PadStick({-0.2f, 0});  // inside the dead zone: let go
    RunFrames(1);
    // A new push after the release, with the focus already on the leftmost button, so it must stay
    // there.
    Input::PadStick({-0.9f, 0});
    RunFrames(1);
    EXPECT_TRUE(EndsWith(Focused(), "MainMenu/BallButton")) << "nothing further left";
    Input::PadStick({});
}

TEST_F(KeyFocusTest, EnterSpaceOrAPressTheFocusAndEscapeBackspaceOrBGoBack) {
    Input::PadConnected(true);
    struct Case {
        const char* name;
        std::function<void()> press, back;
    };
    const Case cases[] = {
        {"Enter, Escape", [this] { Key(KeyCode::Return); }, [this] { Key(KeyCode::Escape); }},
        {"Space, Backspace", [this] { Key(KeyCode::Space); }, [this] { Key(KeyCode::Backspace); }},
        {"A, B", [this] { Pad(PadButton::A); }, [this] { Pad(PadButton::B); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!KeyFocus::ringVisible()) Key(KeyCode::Down);  // the first case shows the ring
        // Only the first case comes here with the focus on PLAY: down goes to the racket button
        // and left to the balls. Later cases find it on the ball button, where closing the shop
        // put it back.
        if (!EndsWith(Focused(), "MainMenu/BallButton")) {
            ASSERT_TRUE(EndsWith(Focused(), "PlayButton")) << Focused();
            Key(KeyCode::Down);
            Key(KeyCode::Left);
        }
        ASSERT_TRUE(EndsWith(Focused(), "MainMenu/BallButton")) << Focused();
        c.press();
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))
            << "the key that pressed is read by nothing else";
        RunSeconds(1);
        EXPECT_TRUE(Showing("UIShop")) << "the focused BALLS button opened the shop";
        EXPECT_TRUE(EndsWith(Focused(), "UIShop/Root/CloseButton")) << Focused();
        c.back();
        RunSeconds(1);
        EXPECT_FALSE(Showing("UIShop")) << "back closed the shop";
        EXPECT_TRUE(EndsWith(Focused(), "MainMenu/BallButton")) << "the focus came back to the button that opened the shop";
        EXPECT_TRUE(KeyFocus::ringVisible());
    }

    // Enter on PLAY starts a game: the keys are the rally's from then on.
    Key(KeyCode::Up);
    ASSERT_TRUE(EndsWith(Focused(), "TrainingBoard/PlayButton")) << Focused();
    Key(KeyCode::Return);
    // Starting takes more than a frame, so it is waited for, up to five seconds.
    ASSERT_TRUE(RunUntil([&] { return game->isPlayingGame; }, 5)) << "PLAY by Enter started nothing";
    RunFrames(1);
    EXPECT_FALSE(KeyFocus::ringVisible()) << "no ring over the rally";
}

TEST_F(KeyFocusTest, AClosedPopupGivesTheFocusBackToTheButtonThatOpenedIt) {
    Input::PadConnected(true);
    struct Case {
        const char* opener;
        const char* popup;
        std::function<void()> close;
    };
    // The three ways to close are Escape, B, and Enter on the popup's own close button, and each
    // must hand the focus back in the same way.
    const Case cases[] = {
        {"MainMenu/LeaderboardButton", "UILeaderboard", [this] { Key(KeyCode::Escape); }},
        {"MainMenu/RankingButton", "UIGameModeUnlocked", [this] { Pad(PadButton::B); }},
        {"MainMenu/BacketButton", "UIShop", [this] { Key(KeyCode::Return); }},  // on its close button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        GameObject* opener = Find(c.opener);
        ASSERT_NE(opener, nullptr);
        // Puts the focus there directly instead of walking to it, so that a change in the menu's
        // layout does not disturb this test.
        KeyFocus::Focus(opener);
        Key(KeyCode::Return);
        RunSeconds(1);
        ASSERT_TRUE(Showing(c.popup));
        // Without this, a focus that had never left the opener would pass the check after the
        // closing.
        ASSERT_FALSE(EndsWith(Focused(), c.opener)) << "the popup's own button takes the focus";
        c.close();
        RunSeconds(1);
        ASSERT_FALSE(Showing(c.popup));
        EXPECT_TRUE(EndsWith(Focused(), c.opener)) << Focused();
        EXPECT_TRUE(KeyFocus::ringVisible());
    }

    // An opener that went away with the popup (the drop-down's switch folds the drop-down): PLAY.
    KeyFocus::Focus(Find("SettingToogle"));
    Key(KeyCode::Return);
    RunFrames(2);
    // This switch lives inside the drop-down, so when it folds the panel the focused object
    // disappears as well.
    KeyFocus::Focus(Find("HapticToggle"));
    Key(KeyCode::Return);
    RunFrames(2);
    ASSERT_FALSE(Showing("SettingPanel"));
    EXPECT_TRUE(EndsWith(Focused(), "TrainingBoard/PlayButton")) << Focused();
}

TEST_F(KeyFocusTest, TheRallyKeepsItsKeysAndATouchHidesTheRing) {
    Key(KeyCode::Down);
    ASSERT_TRUE(KeyFocus::ringVisible());
    Tap("BallButton");
    EXPECT_FALSE(KeyFocus::ringVisible()) << "a tap: the player has a pointer";
    // Going back works while the ring is hidden, just after a tap.
    Key(KeyCode::Escape);
    RunSeconds(1);
    ASSERT_FALSE(Showing("UIShop"));

    Start(Mode::Training);
    RunFrames(30);
    // A button over the court (a pause button, say) is no reason for the menu to take the keys.
    GameObject* hudButton = Widgets::Box("HudButton", hud().transform(), {400, 800}, {140, 140});
    hudButton->AddComponent<Image>();
    hudButton->AddComponent<Button>();
    RunFrames(1);
    // Makes sure that the menu does have something to focus. Without a candidate, the loop below
    // would pass for the wrong reason.
    ASSERT_TRUE(Contains(KeyFocus::Candidates(), hudButton)) << "the fixture's button is not on top";
    for (KeyCode k : {KeyCode::Left, KeyCode::Return, KeyCode::Space, KeyCode::Tab}) {
        // Held across the frame, unlike in Key, and read before it is let go, as the rally would
        // read it.
        Input::KeyDown(k);
        RunFrames(1);
        EXPECT_TRUE(Input::GetKeyDown(k)) << "the menu took a key of the rally";
        Input::KeyUp(k);
        RunFrames(1);
    }
    EXPECT_FALSE(KeyFocus::ringVisible());
    // Start pauses the rally as P does, and any pad button goes on from the card.
    Input::PadConnected(true);
    // The pad is connected only now, so the key checks above ran without one.
    Pad(PadButton::Start);
    auto pauses = FindObjectsOfType<UIPause>(true);
    ASSERT_FALSE(pauses.empty());
    EXPECT_TRUE(pauses.front()->IsShowing()) << "Start did not pause";
    // On the card the focus goes between Resume and Home; A presses Resume, the card's primary.
    Pad(PadButton::DpadDown);
    EXPECT_TRUE(KeyFocus::ringVisible());
    EXPECT_TRUE(EndsWith(Focused(), "ResumeButton")) << Focused();
    EXPECT_TRUE(pauses.front()->IsShowing()) << "a step on the card is not a key that goes on";
    Pad(PadButton::DpadDown);
    EXPECT_TRUE(EndsWith(Focused(), "HomeButton")) << Focused();
    // Back to Resume, because A on Home would not go on with the rally.
    Pad(PadButton::DpadUp);
    Pad(PadButton::A);
    EXPECT_FALSE(pauses.front()->IsShowing()) << "A on Resume did not go on";
    EXPECT_TRUE(game->isPlayingGame);
    // The ring is looked at one frame after the press that resumed the game.
    RunFrames(1);
    EXPECT_FALSE(KeyFocus::ringVisible()) << "no ring over the rally once it goes on";
}
