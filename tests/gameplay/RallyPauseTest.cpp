// The rally's pause card on the real game: Escape or P puts it up, any key or tap takes it away;
// a full-screen ad over a rally under way leaves the rally waiting on it, and neither a key
// pressed under the ad nor the input that closes the ad lets the rally go on.
#include "gameplay/RallyFixture.h"
#include "platform/engine/ObjectQueries.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriverCommands.h"
#include "ui/UIPause.h"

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
    void TapWidget(GameObject* widget) {
        std::string error;
        ASSERT_TRUE(UiDriver::Tap(widget, error)) << error;
        RunFrames(UiDriver::kTapFrames);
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

}  // namespace
