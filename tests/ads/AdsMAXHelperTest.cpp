// The mediation adapter: preloading with back-off, the bounded waits, completions of every
// request, the banner and the revenue records.
#include <map>
#include <ostream>

#include "AdsFixture.h"

namespace {

class AdsMAXHelperTest : public AdsFixture {
protected:
    // Real times of the SDK load calls for one unit.
    static std::vector<double> LoadTimes(const std::string& unit) {
        // The SDK's load record is shared by all units, so it is filtered by unit. The recorded
        // order is kept, which lets callers subtract neighbours to get the retry gaps.
        std::vector<double> times;
        for (const auto& c : MediationSdk::calls().loads)
            if (c.adUnitId == unit) times.push_back(c.time);
        return times;
    }
    // Starts the SDK with nothing to preload: the first loads fail.
    void InitEmpty() {
        AdStandIn::behaviour().fill = false;
        helper->Init();
        // With the fixture's 0.1 s latency the first load fails within this time, well before its
        // retry, due 2 s after the failure.
        RunSeconds(0.2);
        // An ASSERT leaves only this helper, so a calling test still runs on after a failure here.
        ASSERT_EQ(helper->interstitialRetryAttempt, 1);
    }
};

TEST_F(AdsMAXHelperTest, FailedLoadsBackOffUpToAMinuteAndASuccessStartsOver) {
    AdStandIn::behaviour() = {false, 0, true, 0.02};
    helper->Init();
    // The gaps add up to 190 s; the extra second lets the eighth load start and fail too.
    RunSeconds(191);  // seven failures: 2 + 4 + 8 + 16 + 32 + 64 + 64 s
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (const std::string& unit : {AdsMAXHelper::InterstitialAdUnitId(), AdsMAXHelper::RewardedAdUnitId()}) {
        SCOPED_TRACE(unit.substr(0, 4));
        const auto times = LoadTimes(unit);
        // The first load plus seven retries. This has to be an ASSERT because the loop below reads
        // up to times[7].
        ASSERT_EQ(times.size(), 8u);
        for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.05) << "gap " << i;
    }
    // The counter goes on past the point where the delay stops growing: eight failures, yet the
    // last gaps both stay at 64 s.
    EXPECT_EQ(helper->interstitialRetryAttempt, 8);

    AdStandIn::behaviour().fill = true;
    // The eighth failure came at about 190 s, so its retry is due near 254 s; this run ends at 256
    // s.
    RunSeconds(65);  // the next retry loads
    EXPECT_EQ(helper->interstitialRetryAttempt, 0);
    EXPECT_TRUE(MediationSdk::IsInterstitialReady(AdsMAXHelper::InterstitialAdUnitId()));

    // Shown and dismissed, the reload fails: back to the first step.
    AdStandIn::behaviour().fill = false;
    // The callbacks made by Outcomes hold a pointer to it, so it must stay in place until the last
    // completion has run.
    Outcomes out;
    helper->ShowInterstitial(out.Inter());
    RunSeconds(3.1);
    CloseHouseAd();
    // Latency is still 0, so the reload fails almost at once and its retry follows 2 s later. Had
    // the earlier success not reset the counter, no second load would fall inside this time.
    RunSeconds(2.2);
    const auto times = LoadTimes(AdsMAXHelper::InterstitialAdUnitId());
    ASSERT_GE(times.size(), 2u);
    EXPECT_NEAR(times[times.size() - 1] - times[times.size() - 2], 2, 0.05);
    EXPECT_EQ(out.interstitial, std::vector<bool>{true});
}

TEST_F(AdsMAXHelperTest, AShowRequestDuringALoadStartsNoSecondLoad) {
    AdStandIn::behaviour().latency = 1;
    helper->Init();
    // Two frames are far less than the 1 s latency, so both preloads are still running when the
    // show requests arrive.
    RunFrames(2);
    Outcomes out;
    helper->ShowInterstitial(out.Inter());
    helper->ShowRewardedAd(out.Reward());
    EXPECT_EQ(MediationSdk::LoadCount(AdsMAXHelper::InterstitialAdUnitId()), 1);
    EXPECT_EQ(MediationSdk::LoadCount(AdsMAXHelper::RewardedAdUnitId()), 1);
    RunSeconds(1);
    EXPECT_NE(HouseAdPanel::Current(), nullptr);  // the interstitial, as soon as it loaded
}

// The cases sit just either side of the two waits: about 2 s for an interstitial and 5 s for a
// rewarded ad.
struct WaitCase {
    bool rewarded;
    double latency;
    bool shown;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WaitCase.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << (c.rewarded ? "rewarded" : "interstitial") << " loading in " << c.latency << " s, "
        << (c.shown ? "shown" : "not shown");
}
class AdapterWaitTest : public AdsMAXHelperTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(AdapterWaitTest, AnAdThatLoadsWithinTheWaitIsShownOtherwiseTheRequestFails) {
    const WaitCase c = GetParam();
    InitEmpty();
    // Fill returns only after the preload has failed, so the request itself must start a load. The
    // pending retry is almost 2 s away and would be too late for the 1.9 s case.
    AdStandIn::behaviour().fill = true;
    AdStandIn::behaviour().latency = c.latency;
    Outcomes out;
    std::vector<std::string> order;
    helper->OnCloseRewardAds.Subscribe(nullptr, [&] { order.push_back("close"); });
    if (c.rewarded) helper->ShowRewardedAd([&](bool ok, const std::string& e) {
        order.push_back("finish");
        out.rewarded.emplace_back(ok, e);
    });
    else helper->ShowInterstitial(out.Inter());
    // Runs just past the load's end. In the 2.1 s case the wait is over by then and the ad has
    // loaded as well, so the check below also proves that a late ad does not open by itself.
    RunSeconds(c.latency + 0.05);
    EXPECT_EQ(HouseAdPanel::Current() != nullptr, c.shown);
    const auto events = AnalyticsEvents();
    if (c.shown) {
        // An ad on screen has not completed its request yet; for an interstitial that comes with
        // the close.
        EXPECT_TRUE(out.interstitial.empty());
        EXPECT_TRUE(out.rewarded.empty());
        EXPECT_TRUE(Has(events, c.rewarded ? "af_rewarded_available" : "af_inters_available"));
    } else if (c.rewarded) {
        ASSERT_EQ(out.rewarded.size(), 1u);
        EXPECT_EQ(out.rewarded[0], std::make_pair(false, std::string("TimeOut")));
        EXPECT_EQ(order, (std::vector<std::string>{"close", "finish"}));
        EXPECT_TRUE(Has(events, "videoads_load_timeout"));
    } else {
        EXPECT_EQ(out.interstitial, std::vector<bool>{false});
        EXPECT_TRUE(Has(events, "fullads_load_timeout"));
    }
}
INSTANTIATE_TEST_SUITE_P(Latency, AdapterWaitTest,
                         ::testing::Values(WaitCase{false, 1.9, true}, WaitCase{false, 2.1, false},
                                           WaitCase{true, 4.9, true}, WaitCase{true, 5.2, false}),
                         [](const auto& info) {
                             const WaitCase& c = info.param;
                             // Test names may not contain a dot, so seconds become tenths: 1.9
                             // gives Interstitial19Tenths.
                             return std::string(c.rewarded ? "Rewarded" : "Interstitial") +
                                    std::to_string(static_cast<int>(c.latency * 10)) + "Tenths";
                         });

TEST_F(AdsMAXHelperTest, NoNetworkAndNothingLoadedFailsAtOnceCloseEventFirst) {
    InitEmpty();
    Network(false);
    std::vector<std::string> order;
    helper->OnCloseRewardAds.Subscribe(nullptr, [&] { order.push_back("close"); });
    helper->ShowRewardedAd([&](bool ok, const std::string& e) {
        EXPECT_FALSE(ok);
        order.push_back("finish:" + e);
    });
    Outcomes out;
    helper->ShowInterstitial(out.Inter());
    // No frame runs between the requests and this check, so both must be answered inside the Show
    // calls.
    EXPECT_EQ(order, (std::vector<std::string>{"close", "finish:NotReachable"}));
    EXPECT_EQ(out.interstitial, std::vector<bool>{false});
    // A subscriber left behind would be called again with the outcome of the next request.
    EXPECT_EQ(helper->OnFinishRewardedAds.subscriberCount(), 0);
    EXPECT_EQ(helper->OnFinishInterstitialAds.subscriberCount(), 0);
}

// A request joined by a screen that closes before the outcome: that screen is not called back,
// the other waiting caller is.
TEST_F(AdsMAXHelperTest, ARequestWhoseOwnerIsGoneIsDroppedTheOthersAreAnswered) {
    InitEmpty();
    auto* screen = GameObject::Create("shop");
    Outcomes kept, dropped;
    helper->ShowRewardedAd(kept.Reward());
    helper->ShowRewardedAd(dropped.Reward(), screen);
    Object::Destroy(screen);
    // Long enough for the shared wait to time out, which answers the caller that has no owner.
    RunSeconds(AdsMAXHelper::kRewardedWait + 0.2);
    EXPECT_EQ(kept.rewarded, (std::vector<std::pair<bool, std::string>>{{false, "TimeOut"}}));
    EXPECT_TRUE(dropped.rewarded.empty());
    EXPECT_EQ(helper->OnFinishRewardedAds.subscriberCount(), 0);
}

// One way for a rewarded request to end without a reward; closeAfter is counted from the request.
struct NoRewardCase {
    const char* name;
    bool rewardOn;
    bool otherAdOnScreen;
    double closeAfter;
    const char* error;
};
void PrintTo(const NoRewardCase& c, std::ostream* os) {
    *os << c.name << " (reward " << (c.rewardOn ? "on" : "off") << (c.otherAdOnScreen ? ", another ad up" : "")
        << ", closed after " << c.closeAfter << " s, error " << c.error << ")";
}
class RewardedWithoutRewardTest : public AdsMAXHelperTest, public ::testing::WithParamInterface<NoRewardCase> {};

TEST_P(RewardedWithoutRewardTest, CompletesThePendingRequestAndClearsIt) {
    const NoRewardCase c = GetParam();
    AdStandIn::behaviour().reward = c.rewardOn;
    helper->Init();
    RunSeconds(0.5);
    if (c.otherAdOnScreen) {
        HouseAdOptions appOpen;
        appOpen.kind = HouseAdKind::AppOpen;
        HouseAdPanel::Open(appOpen);
    }
    Outcomes first;
    helper->ShowRewardedAd(first.Reward());
    // The 5.5 s case outlasts the time at which a reward is granted, so only the switched-off
    // reward can explain its failure.
    RunSeconds(c.closeAfter);
    // With the app-open ad up, the rewarded ad never gets a panel, and closing here would hit the
    // other ad.
    if (!c.otherAdOnScreen) CloseHouseAd();
    RunFrames(2);
    ASSERT_EQ(first.rewarded.size(), 1u);
    EXPECT_EQ(first.rewarded[0], std::make_pair(false, std::string(c.error)));
    EXPECT_EQ(helper->OnFinishRewardedAds.subscriberCount(), 0);

    // A later request answers only its own caller.
    if (HouseAdPanel* other = HouseAdPanel::Current()) other->Close();
    AdStandIn::behaviour().reward = true;
    // Gives the reload, at 0.1 s latency, time to finish, so the second request finds an ad ready.
    RunSeconds(0.5);
    Outcomes second;
    helper->ShowRewardedAd(second.Reward());
    // Nobody closes this ad: the reward itself completes the request, after about 5 s.
    RunSeconds(5.1);
    ASSERT_EQ(second.rewarded.size(), 1u);
    EXPECT_TRUE(second.rewarded[0].first);
    EXPECT_EQ(first.rewarded.size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(Ways, RewardedWithoutRewardTest,
                         ::testing::Values(NoRewardCase{"ClosedEarly", true, false, 2, "Closed"},
                                           NoRewardCase{"RewardOff", false, false, 5.5, "Closed"},
                                           NoRewardCase{"DisplayFailed", true, true, 0.1, "DisplayFailed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsMAXHelperTest, TheBannerChangesOnlyWhenItsStateDoes) {
    helper->Init();
    RunSeconds(0.5);
    helper->ToggleBannerVisibility(true);
    helper->ToggleBannerVisibility(true);
    EXPECT_EQ(MediationSdk::calls().showBanner, 1);
    helper->UpdateBannerPosition(false);
    helper->UpdateBannerPosition(false);
    // Moving the banner does not go through another show call; false puts it at the top.
    EXPECT_EQ(MediationSdk::calls().showBanner, 1);
    EXPECT_EQ(MediationSdk::BannerOnScreen(), MediationBannerPosition::TopCenter);
    EXPECT_TRUE(Logged(LogLevel::Error, "UpdateBannerPosition:: False"));
    helper->ToggleBannerVisibility(false);
    helper->ToggleBannerVisibility(false);
    EXPECT_EQ(MediationSdk::calls().hideBanner, 1);
    EXPECT_EQ(MediationSdk::BannerOnScreen(), std::nullopt);
}

TEST_F(AdsMAXHelperTest, BannerIsAPhoneOrTabletStrip) {
    struct Case {
        // The first two screens share one shape at different resolutions and must give the same
        // width.
        int width, height;
        float banner;
    } cases[] = {{1080, 1920, 320}, {540, 960, 320}, {1536, 2048, 728}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        MediationSdk::Reset();
        Screen::SetSize(c.width, c.height);
        // One helper serves all the sizes, so its mark is taken back to let Init set up the banner
        // again on the reset SDK.
        helper->IsInit = false;
        helper->Init();
        RunFrames(2);
        EXPECT_EQ(MediationSdk::BannerWidth(AdsMAXHelper::BannerAdUnitId()), c.banner);
    }
}

TEST_F(AdsMAXHelperTest, RevenueRecordsNameTheMediationPlatform) {
    helper->Init();
    RunSeconds(0.5);
    Outcomes out;
    helper->ShowInterstitial(out.Inter());
    RunSeconds(3.1);
    CloseHouseAd();
    RunFrames(2);
    helper->ShowRewardedAd(out.Reward());
    RunFrames(2);
    // Closed after two frames, long before any reward: the revenue record must not depend on one.
    CloseHouseAd();
    helper->ToggleBannerVisibility(true);
    RunFrames(2);

    // Keyed by format, so a repeated record overwrites the earlier one, while a missing or
    // unexpected format fails the comparison.
    std::map<std::string, std::string> platformOf;
    for (const auto& e : AnalyticsRecorder::All())
        if (e.sink == "analytics" && e.name == "ad_impression")
            platformOf[e.params["ad_format"].get<std::string>()] = e.params["ad_platform"].get<std::string>();
    const std::map<std::string, std::string> expected{
        {"interstitial", "Applovin"}, {"video_reward", "Applovin"}, {"banner", "Max"}};
    EXPECT_EQ(platformOf, expected);
}

}  // namespace
