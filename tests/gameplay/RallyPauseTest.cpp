// The rally's pause card on the real game: Escape, P or the HUD's pause button puts it up, any key
// or tap but Home takes it away, and Home ends the game as a miss would; a full-screen ad over a
// rally under way leaves the rally waiting on it, and neither a key pressed under the ad nor the
// input that closes the ad lets the rally go on; the window losing the keyboard pauses a rally
// under way.
#include "gameplay/RallyFixture.h"
#include "platform/engine/ObjectQueries.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriverCommands.h"
#include "platform/engine/PlayerPrefs.h"
#include "data/GameConfigManager.h"
#include "ui/hud/UIPause.h"

namespace {

class RallyPause : public RallyFixture {
protected:
    void TearDown() override {
        Application::BringToForeground();
        RallyFixture::TearDown();
    }

    // A new player (so the launch itself shows no app-open ad), every ad allowed at any time.
    void BootWithAds() {
        PlayerPrefs::DeleteAll();
        Boot(R"({"open_ad_on_off": true, "open_ad_on_off_first_open": false, "open_ad_capping_time": 0,
                 "inter_ad_show_level": 100000, "inter_ad_capping_time": 0})");
        RunSeconds(1);  // every format loaded
    }

    UIPause* Pause() {
        auto all = FindObjectsOfType<UIPause>(true);
        return all.empty() ? nullptr : all.front();
    }
    bool Paused() { return Pause() && Pause()->IsShowing(); }
    Vec3 BallAt() { return game->Ball->transform()->position(); }

    void Key(KeyCode key) {
        Input::KeyDown(key);
        RunFrames(1);
    }
    // Pressed and let go on one spot, as a click.
    void TapAt(Vec2 screen) {
        Input::PointerDown(screen);
        RunFrames(1);
        Input::PointerUp();
        RunFrames(1);
    }
    // The first touch made and lifted, the cat's serve in the air.
    void RallyUnderWay() {
        Start(Mode::Training);
        Park();
        Lift();
        ASSERT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; })) << "no serve came";
        RunFrames(5);
    }

    // Game time and the ball stand still over a second of frames.
    void ExpectHeld(float time, Vec3 ball) {
        RunFrames(60);
        EXPECT_EQ(Time::time(), time);
        EXPECT_EQ(BallAt(), ball);
        EXPECT_TRUE(game->isPlayingGame);
        EXPECT_TRUE(game->isReadyTriggerBall) << "the serve is still coming";
    }
    void ExpectRunning() {
        const float t = Time::time();
        const Vec3 ball = BallAt();
        RunFrames(3);
        EXPECT_GT(Time::time(), t);
        EXPECT_NE(BallAt(), ball);
    }

    GameObject* PauseButton() { return hud().PauseButton->gameObject(); }
    Vec3 Racket() { return game->Player->transform()->position(); }

    // Puts up the kind of ad the way the game comes to show it.
    void ShowAd(HouseAdKind kind) {
        switch (kind) {
            case HouseAdKind::AppOpen:
                Application::SendToBackground();
                RunSeconds(35);
                Application::BringToForeground();
                break;
            case HouseAdKind::Interstitial: AdsManager::instance()->ShowInterstitialAds("endgame"); break;
            case HouseAdKind::Rewarded: AdsManager::instance()->ShowRewardVideoAds("shop"); break;
        }
        ASSERT_TRUE(RunUntil([] { return HouseAdPanel::Current() != nullptr; }, 2)) << "no ad came";
        ASSERT_EQ(HouseAdPanel::Current()->kind(), kind);
    }
};

TEST_F(RallyPause, AnyKeyOrTapOnThePauseCardGoesOn) {
    struct Case {
        const char* name;
        KeyCode pause;
        std::optional<KeyCode> goOn;  // none: a tap
    };
    const Case cases[] = {
        {"P, then Escape", KeyCode::P, KeyCode::Escape},     {"Escape, then P", KeyCode::Escape, KeyCode::P},
        {"P, then P", KeyCode::P, KeyCode::P},               {"Escape, then Escape", KeyCode::Escape, KeyCode::Escape},
        {"P, then Space", KeyCode::P, KeyCode::Space},       {"Escape, then Return", KeyCode::Escape, KeyCode::Return},
        {"P, then a letter", KeyCode::P, KeyCode::Other},    {"Escape, then a tap", KeyCode::Escape, std::nullopt},
    };
    RallyUnderWay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Key(c.pause);
        ASSERT_TRUE(Paused());
        const float t = Time::time();
        const Vec3 ball = BallAt();
        RunFrames(2);
        EXPECT_TRUE(Paused()) << "the key that paused does not also go on";
        EXPECT_EQ(Time::time(), t);
        EXPECT_EQ(BallAt(), ball);
        if (c.goOn) Key(*c.goOn);
        else TapAt({540, 960});
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(Time::IsHeld(TimeHold::PauseMenu));
        ExpectRunning();
    }
}

TEST_F(RallyPause, AFullScreenAdOverARallyLeavesItWaitingOnThePauseCard) {
    enum class Before { Running, Paused, Ready };
    enum class CloseBy { Button, Escape, ButtonAndAKey };
    const char* const kBeforeNames[] = {"rally running", "rally paused", "before the first touch"};
    const char* const kCloseNames[] = {"its button", "Escape", "its button, a key pressed in the same frame"};
    const HouseAdKind kinds[] = {HouseAdKind::AppOpen, HouseAdKind::Interstitial, HouseAdKind::Rewarded};
    for (HouseAdKind kind : kinds) {
        for (Before before : {Before::Running, Before::Paused, Before::Ready}) {
            for (CloseBy close : {CloseBy::Button, CloseBy::Escape, CloseBy::ButtonAndAKey}) {
                SCOPED_TRACE(::testing::Message() << HouseAdPanel::KindName(kind) << ", "
                                                  << kBeforeNames[static_cast<int>(before)] << ", closed by "
                                                  << kCloseNames[static_cast<int>(close)]);
                BootWithAds();
                if (before == Before::Ready) Start(Mode::Training);
                else RallyUnderWay();
                if (before == Before::Paused) Key(KeyCode::P);
                ASSERT_EQ(Paused(), before == Before::Paused);
                ShowAd(kind);
                HouseAdPanel* ad = HouseAdPanel::Current();
                ASSERT_TRUE(ad);

                // Keys and taps under the ad are the ad's, whatever the pause card says.
                const float t = Time::time();
                const Vec3 ball = BallAt();
                Key(KeyCode::P);
                Key(KeyCode::Other);  // (Space or Enter would press the ad's close button, once it has one)
                TapAt({100, 300});  // the ad's backdrop
                ASSERT_TRUE(RunUntil([&] { return ad->closeAllowed(); }, 10));
                EXPECT_EQ(HouseAdPanel::Current(), ad);

                GameObject* closeButton = ad->transform()->Find("CloseButton")->gameObject();
                switch (close) {
                    case CloseBy::Button: TapWidget(closeButton); break;
                    case CloseBy::Escape: Key(KeyCode::Escape); break;
                    case CloseBy::ButtonAndAKey:
                        Input::PointerDown(Canvas::CanvasToScreen(RectTransform::Ensure(closeButton)->CanvasCenter()));
                        RunFrames(1);
                        Input::PointerUp();  // the click closes the ad in this frame's input step
                        Key(KeyCode::Space);
                        break;
                }
                ASSERT_EQ(HouseAdPanel::Current(), nullptr);
                if (before == Before::Ready) {
                    // The rally still waits for its first touch: the close is not one.
                    EXPECT_FALSE(Paused());
                    EXPECT_FALSE(game->PlayerController->isStart);
                    RunSeconds(2);
                    EXPECT_FALSE(game->isReadyTriggerBall) << "the cat served without a touch";
                    EXPECT_TRUE(game->isPlayingGame);
                    continue;
                }
                EXPECT_TRUE(Paused());
                ExpectHeld(t, ball);
                Key(KeyCode::Other);
                EXPECT_FALSE(Paused());
                ExpectRunning();
            }
        }
    }
}

TEST_F(RallyPause, ThePauseButtonPutsUpTheCardOnlyWhileAGameIsPlayedAndIsNeverATouchOfTheRacket) {
    RunFrames(1);
    EXPECT_FALSE(PauseButton()->activeInHierarchy()) << "no pause button on the home screen";
    Start(Mode::Training);
    RunFrames(1);
    ASSERT_TRUE(PauseButton()->activeInHierarchy());
    const RectTransform* rect = RectTransform::Ensure(PauseButton());
    EXPECT_GE(rect->sizeDelta.x, 120) << "a finger's size on a phone";
    EXPECT_GE(rect->sizeDelta.y, 120);
    EXPECT_GT(rect->CanvasCenter().y, 600) << "at the top, out of the racket's way";

    // Before the first touch: the button's tap pauses, and is not the touch that starts the rally.
    const Vec3 racket = Racket();
    TapWidget(PauseButton());
    ASSERT_TRUE(Paused());
    TapWidget(Pause()->ResumeButton->gameObject());
    EXPECT_FALSE(Paused());
    RunSeconds(1);
    EXPECT_FALSE(game->PlayerController->isStart) << "the pause button's tap started the rally";
    EXPECT_FALSE(game->isReadyTriggerBall);
    EXPECT_EQ(Racket(), racket) << "the racket went after the pause button";

    // Under way: the same, and the racket stays where it was.
    Park();
    Lift();
    ASSERT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; })) << "no serve came";
    const Vec3 parked = Racket();
    TapWidget(PauseButton());
    ASSERT_TRUE(Paused());
    ExpectHeld(Time::time(), BallAt());
    TapWidget(Pause()->ResumeButton->gameObject());
    EXPECT_FALSE(Paused());
    ExpectRunning();
    EXPECT_EQ(Racket(), parked);

    // Over: the button is gone with the game.
    ASSERT_TRUE(RunUntil([&] { return EndScreenUp(); }, 10));
    RunFrames(1);
    EXPECT_FALSE(PauseButton()->activeInHierarchy());
}

TEST_F(RallyPause, HomeOnThePauseCardEndsTheGameAsAMissWould) {
    enum class When { BeforeTheFirstTouch, ServeInTheAir, JustAfterAMiss, BetweenSets };
    struct Case {
        const char* name;
        Mode mode;
        When when;
        int returns;  // made before leaving
    };
    const Case cases[] = {
        {"training, before the first touch", Mode::Training, When::BeforeTheFirstTouch, 0},
        {"training, a serve in the air", Mode::Training, When::ServeInTheAir, 3},
        {"training, just after a miss", Mode::Training, When::JustAfterAMiss, 2},
        {"ranking, a serve in the air", Mode::Ranking, When::ServeInTheAir, 1},
        {"ranking, just after a miss", Mode::Ranking, When::JustAfterAMiss, 0},
        {"ranking, set won, between sets", Mode::Ranking, When::BetweenSets, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(kQuiet);
        UserRankingData& ranking = profile().UserRankingData;
        ranking.CurRank = 20;
        ranking.CurStar = 1;
        const UserRankingData before = ranking;
        const int played = profileService->UserPlayedCount();
        Start(c.mode);
        if (c.mode == Mode::Ranking) game->ballRounds = {2, 2, 2};
        if (c.when != When::BeforeTheFirstTouch) {
            Park();
            Lift();
            for (int i = 0; i < c.returns; ++i) Return();
        }
        switch (c.when) {
            case When::BeforeTheFirstTouch: RunFrames(5); break;
            case When::ServeInTheAir:
                ASSERT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; })) << "no serve came";
                break;
            case When::JustAfterAMiss:
                Miss();
                RunFrames(10);  // the set or the game ends 0.5 s after the miss
                break;
            case When::BetweenSets:
                // The second return reached the set's target: the banner comes, then the next set.
                ASSERT_TRUE(RunUntil([&] { return game->curWinRound == 1; }, 10));
                RunFrames(30);
                break;
        }
        ASSERT_TRUE(game->isPlayingGame);
        Key(KeyCode::P);
        ASSERT_TRUE(Paused());
        const int score = game->curScore;
        EXPECT_EQ(score, c.returns);
        TapWidget(Pause()->HomeButton->gameObject());
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(Time::IsHeld(TimeHold::PauseMenu));
        EXPECT_FALSE(game->isPlayingGame);
        ASSERT_TRUE(EndScreenUp());
        const UIEndGame::Data& data = game->UIEndGame->data;
        EXPECT_EQ(data.GameMode, c.mode);
        EXPECT_EQ(data.Score, score);
        EXPECT_FALSE(data.IsRankingWin);

        // Nothing of the game left plays on: no serve, no set, no second end.
        RunSeconds(8);  // the reveal settles the match and unlocks the buttons
        EXPECT_FALSE(game->isReadyTriggerBall);
        EXPECT_FALSE(game->isPlayingGame);
        EXPECT_FALSE(game->Ball->activeSelf());
        EXPECT_TRUE(EndScreenUp());
        EXPECT_TRUE(game->UIEndGame->HomeButton->interactable);
        EXPECT_EQ(profileService->UserPlayedCount(), played + 1);
        EXPECT_EQ(profileService->GetGameScore("mochi") >= score, true);
        if (c.mode == Mode::Ranking) {
            // One lost match against an opponent of the same star level, settled once.
            EXPECT_EQ(ranking.Lose, before.Lose + 1);
            EXPECT_EQ(ranking.Win, before.Win);
            EXPECT_EQ(ranking.CurRank, before.CurRank + GameConfigManager::CurrentRules().LoseTheSameStar);
        } else {
            EXPECT_EQ(ranking.Lose, before.Lose);
            EXPECT_EQ(ranking.CurRank, before.CurRank);
        }
        EXPECT_TRUE(UnexpectedErrors().empty()) << UnexpectedErrors().front();
        TapWidget(game->UIEndGame->HomeButton->gameObject());
        RunSeconds(2);
        EXPECT_TRUE(game->UIMainMenu->gameObject()->activeSelf()) << "the end screen's Home leads home";
    }
}

TEST_F(RallyPause, LosingTheKeyboardPausesARallyUnderWayAndSavesTheProfile) {
    enum class When { Menu, BeforeTheFirstTouch, UnderWay, AlreadyPaused };
    struct Case {
        const char* name;
        When when;
        bool card;  // the card is up after the loss
    };
    const Case cases[] = {
        {"on the home screen", When::Menu, false},
        {"before the first touch (the rally waits anyway)", When::BeforeTheFirstTouch, false},
        {"a rally under way", When::UnderWay, true},
        {"a rally already paused", When::AlreadyPaused, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(kQuiet);
        if (c.when == When::BeforeTheFirstTouch) Start(Mode::Training);
        if (c.when == When::UnderWay || c.when == When::AlreadyPaused) RallyUnderWay();
        if (c.when == When::AlreadyPaused) Key(KeyCode::Escape);
        RunFrames(1);
        PlayerPrefs::DeleteKey("USER_DATA_PREF");
        const float t = Time::time();
        const Vec3 ball = game->Ball && game->Ball->activeSelf() ? BallAt() : Vec3{};
        Application::SetFocused(false);
        EXPECT_TRUE(PlayerPrefs::HasKey("USER_DATA_PREF")) << "the profile is stored as the window loses focus";
        EXPECT_FALSE(Application::isPaused()) << "still on the screen: focus only";
        RunFrames(2);
        EXPECT_EQ(Paused(), c.card);
        if (!c.card) {
            Application::SetFocused(true);
            continue;
        }
        ExpectHeld(t, ball);
        // Focus back is not the player's input: the card waits for it.
        Application::SetFocused(true);
        ExpectHeld(t, ball);
        Key(KeyCode::Space);
        EXPECT_FALSE(Paused());
        ExpectRunning();
        EXPECT_TRUE(game->PlayerController->isStart);
    }
}

}  // namespace
