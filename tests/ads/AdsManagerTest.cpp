// The ad policy: spacing between interstitials, the unlock-now cooldown, the network and
// debug switches, the music, and how requests are answered.
#include "AdsFixture.h"
#include "data/DebugSwitches.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/shop/UnlocknowHelper.h"

namespace {

// Plays the ad manager through simulated time: a test sets up the ads, lets seconds run, makes a
// request and reads back what came of it. The evidence is the answers gathered in Outcomes, the
// house ad on screen, AdsShowing() and the music, which is silent while an interstitial is
// pending. The spacing counter and the unlock cooldown carry over from one request to the next, so
// the order and length of the waits decide the results.
class AdsManagerTest : public AdsFixture {};

struct SpacingCase {
    double after;
    bool handedOver;
};
class InterstitialSpacingTest : public AdsFixture, public ::testing::WithParamInterface<SpacingCase> {};

// The limit is inclusive: 29.9 s is declined, 30.0 s is handed over. A handed-over request has no
// answer yet, so its list is still empty while the panel is up; a declined one already holds a
// single false.
TEST_P(InterstitialSpacingTest, WaitsForTheFullSpacingAfterTheGameplaySceneAppears) {
    const SpacingCase c = GetParam();
    InitAds();
    RunSeconds(c.after);
    Outcomes out;
    ads->ShowInterstitialAds("mainmenu", out.Inter());
    EXPECT_EQ(ads->AdsShowing(), c.handedOver);
    EXPECT_EQ(HouseAdPanel::Current() != nullptr, c.handedOver);
    EXPECT_EQ(MusicPlaying(), !c.handedOver);
    // Declined at once, after the request was counted.
    EXPECT_EQ(out.interstitial, c.handedOver ? std::vector<bool>{} : std::vector<bool>{false});
    EXPECT_TRUE(Has(AnalyticsEvents(), "af_inters_call_show"));
}
INSTANTIATE_TEST_SUITE_P(At, InterstitialSpacingTest,
                         ::testing::Values(SpacingCase{29.9, false}, SpacingCase{30.0, true}),
                         [](const auto& info) {
                             // gtest takes only letters, digits and underscores in a parameter
                             // name, so the decimal point is scaled away: 29.9 becomes 299Tenths
                             // and 30.0 becomes 300Tenths.
                             return std::to_string(static_cast<int>(info.param.after * 10)) + "Tenths";
                         });

TEST_F(AdsManagerTest, DeclinedRequestsLeaveTheSpacingCounterRunning) {
    InitAds();
    Outcomes out;
    RunSeconds(20);
    ads->ShowInterstitialAds("mainmenu", out.Inter());  // too early
    RunSeconds(11);
    Network(false);
    ads->ShowInterstitialAds("mainmenu", out.Inter());  // no network
    Network(true);
    DebugSwitches::IsEnableAds(false);
    ads->ShowInterstitialAds("mainmenu", out.Inter());  // switched off: carries on as if shown
    DebugSwitches::IsEnableAds(true);
    EXPECT_EQ(out.interstitial, (std::vector<bool>{false, false, true}));
    // 20 s and 11 s add up to 31: none of the three answers, not even the true one given with ads
    // off, set the counter back.
    EXPECT_GE(ads->GetCurrentTime(), 31.f);
    EXPECT_EQ(HouseAdPanel::Current(), nullptr);

    ads->ShowInterstitialAds("mainmenu", out.Inter());
    ASSERT_NE(HouseAdPanel::Current(), nullptr);
    EXPECT_FALSE(MusicPlaying());
    RunSeconds(3.1);
    CloseHouseAd();
    RunFrames(2);
    EXPECT_EQ(out.interstitial.back(), true);
    EXPECT_FALSE(ads->AdsShowing());
    // An ad that really came up does restart the counter: from over 31 s down to a few frames.
    EXPECT_LT(ads->GetCurrentTime(), 0.1f);
    EXPECT_TRUE(MusicPlaying());
}

TEST_F(AdsManagerTest, ARewardedVideoRestartsTheInterstitialSpacingAndArmsTheUnlockCooldown) {
    InitAds();
    // Past the 30 s spacing, so an interstitial would be due by now. That the one below is
    // declined is therefore the rewarded video's doing.
    RunSeconds(40);
    Outcomes out;
    ads->ShowRewardVideoAds("endgame", out.Reward());
    EXPECT_TRUE(ads->AdsShowing());
    RunSeconds(1);
    CloseHouseAd();  // before the reward: forfeited
    RunFrames(2);
    ASSERT_EQ(out.rewarded.size(), 1u);
    EXPECT_EQ(out.rewarded[0], std::make_pair(false, std::string("Closed")));
    EXPECT_FALSE(ads->AdsShowing());
    // The cooldown is armed even though the reward was forfeited after one of its five seconds.
    EXPECT_FALSE(ads->CanUnlocknow());

    ads->ShowInterstitialAds("endgame", out.Inter());
    EXPECT_EQ(out.interstitial, std::vector<bool>{false});
    RunSeconds(30);
    ads->ShowInterstitialAds("endgame", out.Inter());
    EXPECT_NE(HouseAdPanel::Current(), nullptr);
}

TEST_F(AdsManagerTest, UnlockNowCooldownDrivesTheWidget) {
    InitAds(30, 10);
    GameObject* go = GameObject::Create("UnlockNow");
    auto* button = go->AddComponent<Button>();
    auto* label = GameObject::Create("Label", go->transform())->AddComponent<Text>();
    auto* widget = go->AddComponent<UnlocknowHelper>();
    widget->btn = Ref<Button>(button);
    widget->txt = Ref<Text>(label);
    EXPECT_TRUE(ads->CanUnlocknow());

    Outcomes out;
    ads->ShowRewardVideoAds("shop", out.Reward());
    RunSeconds(5.1);  // watched to the end
    ASSERT_EQ(out.rewarded.size(), 1u);
    EXPECT_TRUE(out.rewarded[0].first);
    // Armed by the reward itself, with the ad still open; the close below then starts the cooldown
    // over.
    EXPECT_FALSE(ads->CanUnlocknow());
    CloseHouseAd();
    RunSeconds(6.3);  // close re-armed the 10 s cooldown: 3.7 s are left
    EXPECT_NEAR(ads->UnlockNowCooldown(), 3.7f, 0.05f);
    EXPECT_EQ(label->text, "(3)");
    EXPECT_FALSE(button->interactable);
    RunSeconds(3.8);
    EXPECT_TRUE(ads->CanUnlocknow());
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(button->interactable);

    struct Case {
        float left;
        const char* text;
    } cases[] = {{3.7f, "(3)"}, {0.4f, "(0)"}, {0.f, ""}, {-0.01f, ""}, {12.f, "(12)"}};
    // Seconds are cut, not rounded: 3.7 gives (3), and 0.4 still shows (0) because the wait is not
    // over. The text goes empty at zero and stays so below it.
    for (const Case& c : cases) EXPECT_EQ(UnlocknowHelper::CooldownText(c.left), c.text) << c.left;
}

TEST_F(AdsManagerTest, NoNetworkAnswersAtOnceWithoutTouchingTheAdapter) {
    InitAds();
    // Longer than the spacing, so the interstitial below can only be declined for the missing
    // network.
    RunSeconds(31);
    // Reads off the events so far, so that the check for none below speaks for these two requests
    // alone. A request that is merely too early does leave an event.
    AnalyticsEvents();
    Network(false);
    Outcomes out;
    ads->ShowRewardVideoAds("offer", out.Reward());
    ads->ShowInterstitialAds("shop", out.Inter());
    ASSERT_EQ(out.rewarded.size(), 1u);
    EXPECT_EQ(out.rewarded[0], std::make_pair(false, std::string()));
    EXPECT_EQ(out.interstitial, std::vector<bool>{false});
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(ads->AdsShowing());
    EXPECT_TRUE(AnalyticsEvents().empty());
    EXPECT_TRUE(ads->CanUnlocknow());
}

TEST_F(AdsManagerTest, AdsSwitchedOffGrantTheRewardAndKeepTheBannerAway) {
    InitAds();
    RunSeconds(31);
    DebugSwitches::IsEnableAds(false);
    // The switch is stored in the preferences. The fallback of 1 makes a missing key fail here
    // instead of passing for "off".
    EXPECT_EQ(PlayerPrefs::GetInt("UICheat_IsEnableAds", 1), 0);
    Outcomes out;
    ads->ShowRewardVideoAds("playwithads", out.Reward());
    ASSERT_EQ(out.rewarded.size(), 1u);
    EXPECT_EQ(out.rewarded[0], std::make_pair(true, std::string()));
    EXPECT_EQ(HouseAdPanel::Current(), nullptr);

    // With ads off neither showing nor repositioning may reach the SDK, hence the count of 0
    // calls.
    ads->ShowBannerAds();
    ads->UpdateBannerPosition(true);
    RunFrames(2);
    EXPECT_FALSE(helper->isBannerShowing);
    EXPECT_EQ(MediationSdk::calls().showBanner, 0);

    DebugSwitches::IsEnableAds(true);
    ads->ShowBannerAds();
    RunFrames(2);
    EXPECT_EQ(MediationSdk::BannerOnScreen(), MediationBannerPosition::BottomCenter);
    DebugSwitches::IsEnableAds(false);
    ads->HideBannerAds();  // always forwarded
    RunFrames(1);
    EXPECT_EQ(MediationSdk::BannerOnScreen(), std::nullopt);
}

TEST_F(AdsManagerTest, InitRunsOnceAndTheCounterStartsFromZeroWhenTheBootRestartsIt) {
    RunSeconds(2);
    ads->Init(12, 7);
    // A second Init must change nothing: the spacing stays 12 and the cooldown 7.
    ads->Init(99, 99);
    EXPECT_EQ(ads->TimeIntervalAds, 12.f);
    EXPECT_EQ(ads->UnlockNowIntervalAds, 7.f);
    EXPECT_TRUE(helper->IsInit);
    EXPECT_EQ(ads->GetCurrentTime(), 0.f) << "the boot's seconds before Init do not count";
    RunSeconds(20);  // loading: no interstitial can be due
    EXPECT_EQ(ads->GetCurrentTime(), 0.f);
    // Until this flag is set the counter stands at 0 however long loading takes, as the 20 s above
    // show.
    ads->StartCount = true;  // the gameplay scene is up
    RunSeconds(1);
    EXPECT_NEAR(ads->GetCurrentTime(), 1, 0.02);
}

TEST_F(AdsManagerTest, AnInterstitialThatNeverComesUpStillEndsTheRequestAndTheSilence) {
    // Set before InitAds, which starts the preloads; with no fill there is no ad to put up when
    // the request comes.
    AdStandIn::behaviour().fill = false;
    InitAds();
    RunSeconds(31);
    Outcomes out;
    ads->ShowInterstitialAds("endgame", out.Inter());
    EXPECT_TRUE(ads->AdsShowing());
    EXPECT_FALSE(MusicPlaying());
    RunSeconds(2.1);
    EXPECT_EQ(out.interstitial, std::vector<bool>{false});
    EXPECT_FALSE(ads->AdsShowing());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_GE(ads->GetCurrentTime(), 31.f);  // not shown: the spacing is not restarted
}

TEST_F(AdsManagerTest, ARepeatedRequestIsAnsweredOnceThroughTheLatestCallback) {
    AdStandIn::behaviour().latency = 1;
    InitAds();  // preloads still in flight
    Outcomes first, second;
    ads->ShowRewardVideoAds("shop", first.Reward());
    // Asked while the ad is still loading: the second callback replaces the first, which is never
    // called, and one ad serves both requests.
    ads->ShowRewardVideoAds("shop", second.Reward());
    RunSeconds(1);
    ASSERT_NE(HouseAdPanel::Current(), nullptr);
    RunSeconds(5.1);
    EXPECT_TRUE(first.rewarded.empty());
    ASSERT_EQ(second.rewarded.size(), 1u);
    EXPECT_TRUE(second.rewarded[0].first);
    // The answer came with the reward at 5 s, so closing afterwards must not add another.
    CloseHouseAd();
    RunFrames(3);
    EXPECT_EQ(second.rewarded.size(), 1u);
}

}  // namespace
