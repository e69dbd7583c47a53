// The app-open ad: spacing, expiry, the guard against other ads, and the first show of a launch.
#include "AdsFixture.h"
#include "profile/WallClock.h"

namespace {

// Exercises GoogleAdsManager from loading an app-open ad to showing it, either by a direct call or
// by the player returning to the game. StartAppOpen performs the boot's steps and leaves an ad
// ready. Two clocks are involved: the spacing between shows follows the real time that RunSeconds
// moves, while the age of a loaded ad follows the manual wall clock. The analytics events tell how
// far a show request got before it was turned down.
class GoogleAdsManagerTest : public AdsFixture {
protected:
    // The boot's app-open steps with the given spacing; the ad is loaded afterwards.
    void StartAppOpen(int capping) {
        direct->Init();
        // The unit id and the spacing are set before the load is requested; 0.2 s then covers the
        // fixture's 0.1 s latency.
        direct->SetOpenAd("ca-app-pub-1234567890123456/0987654321", capping);
        direct->RequestAndLoadAppOpenAd();
        RunSeconds(0.2);
        ASSERT_TRUE(direct->IsAppOpenAdAvailable());
    }
    // The player leaves the game and comes back; the handler runs at the next update.
    void ComeBack() {
        // Both changes happen without a frame between them, so the handler sees them together on
        // the following update.
        Application::SendToBackground();
        Application::BringToForeground();
        RunFrames(2);
    }
    static int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // An ad's expiry follows this clock, so a test can age it by hours without running any frames.
    ManualWallClock wall{CivilTime::FromFields(2024, 5, 1, 9, 0, 0)};
};

TEST_F(GoogleAdsManagerTest, TheFirstShowIsNotHeldBackAndLaterOnesKeepTheirSpacing) {
    StartAppOpen(30);
    AnalyticsEvents();
    direct->ShowAppOpenAd();  // 0.2 s into the launch, nothing shown before
    const float shownAt = Time::realtimeSinceStartup();
    ASSERT_NE(HouseAdPanel::Current(), nullptr);
    EXPECT_EQ(HouseAdPanel::Current()->kind(), HouseAdKind::AppOpen);
    RunFrames(2);
    auto events = AnalyticsEvents();
    for (const char* e : {"af_openad_call_show", "af_openad_passed_capping_time", "af_openad_available",
                          "af_openad_displayed"})
        EXPECT_TRUE(Has(events, e)) << e;
    RunSeconds(2.1);
    CloseHouseAd();
    // Closing starts the next load by itself, so an ad is ready again and only the spacing can
    // hold back the next show.
    RunSeconds(0.5);  // dismissed, and the next ad loaded
    ASSERT_TRUE(direct->IsAppOpenAdAvailable());

    // Back 29 s after the show (the handler runs at the update after the return).
    RunSeconds(29 - (Time::realtimeSinceStartup() - shownAt) - 2 * kFrame);
    AnalyticsEvents();
    ComeBack();
    events = AnalyticsEvents();
    // The request is counted but stops at the spacing check, so the event for passing it is
    // absent.
    EXPECT_EQ(Count(events, "af_openad_call_show"), 1);
    EXPECT_FALSE(Has(events, "af_openad_passed_capping_time"));
    EXPECT_EQ(HouseAdPanel::Current(), nullptr);

    // The spacing counts from the show and not from the close: the ad was closed more than 2 s
    // after it came up, so counting from there would still refuse this return.
    RunSeconds(30 - (Time::realtimeSinceStartup() - shownAt) - 2 * kFrame);  // 30 s after it
    ComeBack();
    events = AnalyticsEvents();
    EXPECT_TRUE(Has(events, "af_openad_available"));
    EXPECT_NE(HouseAdPanel::Current(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Info, "OnAppStateChanged: Foreground"));
    EXPECT_TRUE(Logged(LogLevel::Info, "OnAppStateChanged: Background"));
}

TEST_F(GoogleAdsManagerTest, NothingWhileAnotherAdIsUnderWay) {
    ads->Init(30, 30);
    // A spacing of 0 leaves the rewarded video as the only reason to refuse.
    StartAppOpen(0);
    ads->ShowRewardVideoAds("shop");
    ASSERT_TRUE(ads->AdsShowing());
    AnalyticsEvents();
    ComeBack();
    const auto events = AnalyticsEvents();
    EXPECT_EQ(Count(events, "af_openad_call_show"), 1);
    // The guard against other ads acts before the spacing check reports a pass.
    EXPECT_FALSE(Has(events, "af_openad_passed_capping_time"));
    ASSERT_NE(HouseAdPanel::Current(), nullptr);
    EXPECT_EQ(HouseAdPanel::Current()->kind(), HouseAdKind::Rewarded);
}

TEST_F(GoogleAdsManagerTest, ALoadedAdLastsFourHours) {
    // The limit is exclusive: at 3 h 59 min 59 s the ad can still be shown, at exactly 4 h it
    // cannot.
    struct Case {
        std::chrono::seconds after;
        bool available;
    } cases[] = {{std::chrono::hours(4) - std::chrono::seconds(1), true}, {std::chrono::hours(4), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after.count());
        // The clock goes back to the start before each load, so the age of the ad is just the time
        // advanced below.
        wall.Set(CivilTime::FromFields(2024, 5, 1, 9, 0, 0));
        direct->RequestAndLoadAppOpenAd();
        RunSeconds(0.2);
        // Counted once the load is done, so a rise afterwards could come only from the
        // availability check or the show.
        const int loads = static_cast<int>(DirectAdSdk::calls().loads.size());
        wall.Advance(c.after);
        EXPECT_EQ(direct->IsAppOpenAdAvailable(), c.available);
        direct->ShowAppOpenAd();
        EXPECT_EQ(HouseAdPanel::Current() != nullptr, c.available);
        // An expired ad that is still held is neither shown nor replaced.
        EXPECT_EQ(static_cast<int>(DirectAdSdk::calls().loads.size()), loads);
        if (HouseAdPanel* p = HouseAdPanel::Current()) p->Close();
        RunFrames(2);
    }
}

TEST_F(GoogleAdsManagerTest, TheAppOpenPanelCanBeClosedAtOnce) {
    StartAppOpen(30);
    direct->ShowAppOpenAd();
    HouseAdPanel* panel = HouseAdPanel::Current();
    ASSERT_NE(panel, nullptr);
    GameObject* close = panel->transform()->Find("CloseButton")->gameObject();
    // The button is checked separately because CloseHouseAd closes the panel directly and does not
    // press it. No frame runs in between, so there is no delay before closing.
    EXPECT_TRUE(close->activeSelf());
    CloseHouseAd();
    EXPECT_EQ(HouseAdPanel::Current(), nullptr);
}

TEST_F(GoogleAdsManagerTest, AFailedLoadIsNotRetriedUntilTheNextShowAndUnitIdsStayOutOfTheLog) {
    AdStandIn::behaviour().fill = false;
    direct->Init();
    direct->SetOpenAd("ca-app-pub-1234567890123456/0987654321", 30);
    direct->RequestAndLoadAppOpenAd();
    RunSeconds(10);
    EXPECT_TRUE(Logged(LogLevel::Error, "app open ad failed to load an ad with error : No fill."));
    // Unlike the mediation adapter, which would have retried after 2 s, this manager makes no
    // further attempt during the 10 s.
    EXPECT_EQ(DirectAdSdk::calls().loads.size(), 1u);
    direct->ShowAppOpenAd();
    // A show request with no ad held starts a new load at once.
    EXPECT_EQ(DirectAdSdk::calls().loads.size(), 2u);

    const std::string setting = GoogleAdsManager::AppOpenAdUnitId();
    // Every captured line is searched for the whole unit id and for the number inside the id
    // passed to SetOpenAd.
    for (const auto& line : Debug::Captured()) {
        EXPECT_EQ(line.text.find(setting), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("1234567890123456"), std::string::npos) << line.text;
    }
    // The ids appear in the log as their first four characters and an ellipsis, enough to tell
    // that one was set.
    EXPECT_TRUE(Logged(LogLevel::Error, "RequestAndLoadAppOpenAd: " + setting.substr(0, 4) + "\u2026  ::OpenAdsId: ca-a\u2026"));
}

}  // namespace
