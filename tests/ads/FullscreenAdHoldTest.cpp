// Under a full-screen ad the game stands still, as on a phone where the ad takes the foreground:
// game time, tweens and game-time waits stop; real-time waits, the ad's own countdown and the
// ad SDKs keep going; what was opened under the ad carries on once it is closed.
#include "AdsFixture.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriverCommands.h"
#include "ui/common/UIPopup.h"

namespace {

// Counts game-time and real-time seconds through coroutines on its own lifetime.
class Ticker : public Component {
public:
    int gameSeconds = 0;
    int realSeconds = 0;
    void Start() override {
        StartCoroutine(CountGame());
        StartCoroutine(CountReal());
    }

private:
    Coroutine CountGame() {
        for (;;) {
            co_await WaitForSeconds(1);
            ++gameSeconds;
        }
    }
    Coroutine CountReal() {
        for (;;) {
            co_await WaitForSecondsRealtime(1);
            ++realSeconds;
        }
    }
};

class FullscreenAdHold : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
        ball = GameObject::Create("Ball")->transform();
        // A popup with a button, as the game's panels are built.
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("UIRating", canvas->transform());
        RectTransform::Ensure(panel)->Stretch();
        popup = panel->AddComponent<UIPopup>();
        GameObject* root = GameObject::Create("Root", panel->transform());
        RectTransform::Ensure(root)->Stretch();
        popup->Root = Ref<Transform>(root->transform());
        rate = GameObject::Create("RateButton", root->transform());
        RectTransform::Ensure(rate)->SetSize({400, 200});
        rate->AddComponent<Image>();
        rate->AddComponent<Button>()->onClick.AddListener([this] { ++rated; });
        panel->SetActive(false);
        InitAds(0, 30);
        RunFrames(30);  // ads preloaded
    }

    // Puts up the kind of ad through the same calls the game makes.
    void ShowAd(HouseAdKind kind) {
        switch (kind) {
            case HouseAdKind::Interstitial: ads->ShowInterstitialAds("endgame"); break;
            case HouseAdKind::Rewarded: ads->ShowRewardVideoAds("shop"); break;
            case HouseAdKind::AppOpen:
                direct->Init();
                direct->SetOpenAd("ca-app-pub-1234567890123456/0987654321", 0);
                direct->RequestAndLoadAppOpenAd();
                RunSeconds(0.2);
                direct->ShowAppOpenAd();
                break;
        }
        RunFrames(2);
    }

    bool Tap(GameObject* widget) {
        std::string error;
        const bool ok = UiDriver::Tap(widget, error);
        RunFrames(UiDriver::kTapFrames);
        return ok;
    }

    Ticker* ticker = nullptr;
    Transform* ball = nullptr;
    UIPopup* popup = nullptr;
    GameObject* rate = nullptr;
    int rated = 0;
};

TEST_F(FullscreenAdHold, GameTimeStandsStillUnderEveryFullScreenAd) {
    for (HouseAdKind kind : {HouseAdKind::Interstitial, HouseAdKind::Rewarded, HouseAdKind::AppOpen}) {
        SCOPED_TRACE(HouseAdPanel::KindName(kind));
        ball->localPosition = Vec3::zero();
        Tweens::Kill(ball);
        Tweens::LocalMoveTo(ball, Vec3{100, 0, 0}, 10);  // 10 units a second of game time
        RunSeconds(1);
        ShowAd(kind);
        HouseAdPanel* ad = HouseAdPanel::Current();
        ASSERT_NE(ad, nullptr);
        ASSERT_EQ(ad->kind(), kind);
        EXPECT_TRUE(Time::IsHeld(TimeHold::FullscreenAd));

        const float gameTime = Time::time();
        const float x = ball->localPosition.x;
        const int gameSeconds = ticker->gameSeconds, realSeconds = ticker->realSeconds;
        const float elapsed = ad->elapsed();
        popup->OpenPopup();  // e.g. the end screen's offer, opened while the ad is up
        RunSeconds(6);
        EXPECT_EQ(Time::time(), gameTime);
        EXPECT_EQ(ball->localPosition.x, x);
        EXPECT_EQ(ticker->gameSeconds, gameSeconds);
        EXPECT_EQ(ticker->realSeconds, realSeconds + 6) << "real-time waits keep counting";
        EXPECT_NEAR(ad->elapsed(), elapsed + 6, 0.02) << "the ad counts down on real time";
        EXPECT_TRUE(ad->closeAllowed());
        EXPECT_EQ(popup->Root->localScale.x, 0.f) << "its opening waits with the game";
        EXPECT_FALSE(Tap(rate)) << "nothing under the ad can be pressed";

        ASSERT_TRUE(Tap(ad->transform()->Find("CloseButton")->gameObject()));
        EXPECT_EQ(HouseAdPanel::Current(), nullptr);
        EXPECT_FALSE(Time::IsHeld(TimeHold::FullscreenAd));
        RunSeconds(1);
        EXPECT_NEAR(Time::time(), gameTime + 1, 1.5 * kFrame);  // and the frames of the tap
        EXPECT_GT(ball->localPosition.x, x);
        EXPECT_EQ(ticker->gameSeconds, gameSeconds + 1);
        EXPECT_EQ(popup->Root->localScale.x, 1.f) << "the popup opened under the ad grows once it is gone";
        const int before = rated;
        EXPECT_TRUE(Tap(rate));
        EXPECT_EQ(rated, before + 1);
        popup->ClosePopup();
        RunSeconds(0.5);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
}

TEST_F(FullscreenAdHold, WhateverEndsTheAdLetsTheGameGoOn) {
    // Closed by the player, then a popup opened after it behaves as ever.
    ShowAd(HouseAdKind::Interstitial);
    ASSERT_NE(HouseAdPanel::Current(), nullptr);
    RunSeconds(HouseAdPanel::kInterstitialCloseAfter + 0.1);
    ASSERT_TRUE(Tap(HouseAdPanel::Current()->transform()->Find("CloseButton")->gameObject()));
    popup->OpenPopup();
    RunSeconds(UIPopup::kAnimDuration + 0.05);
    EXPECT_EQ(popup->Root->localScale.x, 1.f);
    EXPECT_TRUE(Tap(rate));
    EXPECT_EQ(rated, 1);

    // Taken down by its object going (a scene change, a shutdown).
    HouseAdOptions o;
    o.kind = HouseAdKind::Rewarded;
    ASSERT_NE(HouseAdPanel::Open(o), nullptr);
    EXPECT_TRUE(Time::IsHeld(TimeHold::FullscreenAd));
    Object::Destroy(HouseAdPanel::Current()->gameObject());
    RunFrames(1);
    EXPECT_FALSE(Time::IsHeld(TimeHold::FullscreenAd));
    const float gameTime = Time::time();
    RunFrames(1);
    EXPECT_GT(Time::time(), gameTime);
}
}  // namespace
