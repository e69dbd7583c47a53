#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <optional>
#include <vector>

#include "BootFixture.h"
#include "analytics/LoopbackServer.h"
#include "ads/GoogleAdsManager.h"
#include "boot/UILoading.h"
#include "platform/engine/ObjectPath.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/mainmenu/MainMenu.h"

namespace {

// One sample per frame of the boot: the ceiling, the shown value and the loading text.
struct Sample {
    double time;  // real time
    // The bar's own value and the ceiling that the boot stage has reached; the first must not pass
    // the second.
    float progress, progressMax;
    std::string percent;
};

class Boot : public BootFixture {
protected:
    // Runs the boot to its end (or `seconds`), sampling every frame and calling `each` too.
    std::vector<Sample> Record(double seconds = 30, const std::function<void()>& each = {}) {
        // One sample follows each frame until the boot ends, so the last one shows the state in
        // which it ended. A boot that hangs gives a full list instead of an endless loop, and
        // callers therefore check isBootFinished themselves.
        std::vector<Sample> samples;
        for (int i = 0; i < seconds * 60 && !service->isBootFinished(); ++i) {
            RunFrames(1);
            if (!service) break;
            std::string percent;
            // Once the gameplay scene is up there is no loading screen, and the text stays empty
            // for that sample.
            if (auto* loading = FindFirstObjectOfType<UILoading>(); loading && loading->PercentText)
                percent = loading->PercentText->text;
            samples.push_back({clock->Now(), service->progress(), service->progressMax(), percent});
            // Runs before the ad is closed below, so a callback that looks for the ad panel can
            // still find it.
            if (each) each();
            CloseAdOnceAllowed();
        }
        return samples;
    }
    // Real time at which the ceiling first reached `ceiling`.
    static std::optional<double> FirstCeiling(const std::vector<Sample>& s, float ceiling) {
        // Takes the first sample at or above the value, so a ceiling that was skipped still gives
        // a time. The small margin covers float rounding.
        for (const auto& x : s)
            if (x.progressMax >= ceiling - 1e-6f) return x.time;
        return std::nullopt;
    }
    // Unlike FirstCeiling this wants the value itself: a ceiling that jumps from 50 % to 100 % has
    // not shown 90 %.
    static bool CeilingSeen(const std::vector<Sample>& s, float ceiling) {
        for (const auto& x : s)
            if (std::abs(x.progressMax - ceiling) < 1e-6f) return true;
        return false;
    }
};

TEST_F(Boot, ProgressFollowsTheCeilingAndTheGameplaySceneComesLast) {
    StartBoot();
    double reached10 = -1, reached15 = -1;
    bool revenueBeforeSocial = true;
    auto samples = Record(30, [&] {
        if (SocialSdk::IsInitialized() && !Attribution::IsAdRevenueStarted()) revenueBeforeSocial = false;
    });
    ASSERT_TRUE(service->isBootFinished());
    for (const auto& s : samples) {
        ASSERT_LE(s.progress, s.progressMax + 1e-6f) << "at " << s.time;
        if (!s.percent.empty()) { ASSERT_EQ(s.percent, std::to_string(static_cast<int>(s.progress * 100)) + "%"); }
        if (reached10 < 0 && s.progress >= 0.1f - 1e-6f) reached10 = s.time;
        if (reached15 < 0 && s.progress >= 0.15f - 1e-6f) reached15 = s.time;
    }
    EXPECT_GE(reached15 - reached10, 0.05 - 1e-6);
    // The launch ad, loaded early, is up and closed at 40 %; the bar then climbs at 100 % a second
    // to the full bar before the scene changes.
    EXPECT_FLOAT_EQ(service->progress(), 1.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
    EXPECT_EQ(GameService::instance(), service) << "the boot service survives the scene change";
    EXPECT_EQ(FindFirstObjectOfType<UILoading>(), nullptr) << "the loading screen goes with the boot scene";
    EXPECT_TRUE(AdsManager::instance()->isInit);
    EXPECT_TRUE(AdsManager::instance()->StartCount);
    EXPECT_TRUE(revenueBeforeSocial);
    EXPECT_EQ(SocialSdk::initCount(), 1);
    // A new profile gets the catalogue's default ball and racket.
    ASSERT_NE(Profile(), nullptr);
    EXPECT_EQ(Profile()->BallSelected, "ball_classic");
    EXPECT_EQ(Profile()->CracketSelected, "racket_wood");
}

TEST_F(Boot, LoadingScreenShowsTheVersion) {
    StartBoot();
    auto* loading = FindFirstObjectOfType<UILoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->VersionText->text, "v." + Application::version());
    // The text is filled in before the first frame, so the screen does not open with an empty bar
    // label.
    EXPECT_EQ(loading->PercentText->text, "0%");
    RunFrames(3);  // 100 % per second of frame time, cut towards zero
    EXPECT_EQ(loading->PercentText->text, "5%");
}

// The browser's page fills the first part of the bar while it downloads; the boot fills the rest,
// so the bar never goes back when the game's loading screen takes over.
TEST_F(Boot, LoadingScreenGoesOnFromWhereTheHostLeftTheBar) {
    struct Reset { ~Reset() { UILoading::startsAt = 0; } } reset;
    UILoading::startsAt = 0.7f;
    StartBoot();
    auto* loading = FindFirstObjectOfType<UILoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->PercentText->text, "70%");
    EXPECT_FLOAT_EQ(loading->ProgressFill->fillAmount, 0.7f);
    RunFrames(3);  // 5 % of the boot: 70 % + 5 % of the remaining 30 %
    EXPECT_EQ(loading->PercentText->text, "71%");
    EXPECT_NEAR(loading->ProgressFill->fillAmount, 0.715f, 1e-4f);
}

TEST_F(Boot, WritesNoLogLineWhenDebugIsOff) {
    // Comes before the capture is cleared, so that lines from the set-up do not count; TearDown
    // turns debug on again for later tests.
    Settings::Override("is_debug", false);
    Debug::ClearCaptured();
    StartBoot();
    ASSERT_TRUE(RunUntilBooted());
    EXPECT_FALSE(Debug::IsEnabled());
    // The first line is read only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Debug::Captured().empty()) << Debug::Captured().front().text;
}

// The boot unlocks the mode from level 4 on and never takes it away: at level 3 a stored unlock
// stays, and without one the mode stays locked.
TEST_F(Boot, RankingModeIsUnlockedPastLevelThreeAtEveryLaunch) {
    struct Case {
        int level;
        bool storedUnlocked;
        bool unlocked;
    };
    for (const Case c : {Case{3, false, false}, Case{3, true, true}, Case{4, false, true}, Case{9, false, true}}) {
        SCOPED_TRACE(c.level);
        // Engine and store both start afresh, or the profile and services of the row before would
        // leak into this boot.
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        UserData user;
        user.UserProgressionData.CurLevel = c.level;
        user.UserFunctionUnlocked.IsRankModeUnlocked = c.storedUnlocked;
        StoredProfile(user);
        StartBoot();
        ASSERT_TRUE(RunUntilBooted());
        EXPECT_EQ(Profile()->UserFunctionUnlocked.IsRankModeUnlocked, c.unlocked);
    }
}

// Each selection is checked on its own: the ball is in the catalogue and stays, while the racket
// and the third selection are replaced by their defaults.
TEST_F(Boot, SelectionsNamingNoCatalogueRowFallBackToTheDefaults) {
    UserData user;
    user.BallSelected = "ball_fire";
    user.CracketSelected = "racket_gone";
    user.GameSelected = "nobody";
    StoredProfile(user);
    StartBoot();
    ASSERT_TRUE(RunUntilBooted());
    EXPECT_EQ(Profile()->BallSelected, "ball_fire");
    EXPECT_EQ(Profile()->CracketSelected, "racket_wood");
    EXPECT_EQ(Profile()->GameSelected, "mochi");
    EXPECT_TRUE(Logged(LogLevel::Warning, "racket \"racket_gone\" is not in the catalogue"));
    // The false asks for a save that writes only a changed profile, so finding the new racket in
    // the store proves that the replacement marked it as changed.
    UserDataService::instance()->Save(false);  // marked changed: an ordinary save writes it
    EXPECT_NE(PlayerPrefs::GetString(UserDataService::USER_DATA_PREF).find("\"racket_wood\""), std::string::npos);
}

TEST_F(Boot, AppOpenAdDuringLoading) {
    struct Case {
        const char* name;
        bool newPlayer;
        bool firstOpen;
        bool shown;
    };
    for (const Case c : {Case{"new player, first open off", true, false, false},
                         Case{"new player, first open on", true, true, true},
                         Case{"returning player, first open off", false, false, true}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        DirectAdSdk::Reset();
        StoredRemoteConfig(std::string("{\"open_ad_on_off_first_open\":") + (c.firstOpen ? "true" : "false") + "}");
        if (!c.newPlayer) StoredProfile(UserData());
        StartBoot();
        bool shown = false;
        auto samples = Record(30, [&] {
            if (auto* panel = HouseAdPanel::Current(); panel && panel->kind() == HouseAdKind::AppOpen) shown = true;
        });
        ASSERT_TRUE(service->isBootFinished());
        EXPECT_EQ(shown, c.shown);
        if (!c.shown) { EXPECT_FALSE(CeilingSeen(samples, 0.9f)) << "the bar goes from 50 % straight to 100 % without a show"; }
        EXPECT_FALSE(DirectAdSdk::calls().loads.empty()) << "the ad is loaded all the same";
    }
}

TEST_F(Boot, ForcedUpdateKeepsTheLoadingScreenAndOpensTheStore) {
    struct Case {
        const char* name;
        const char* config;
        bool held;
    };
    const std::string url = "https://play.google.com/store/apps/details?id=com.courtside.tennis";
    const std::string rule = "\"UpdateVersion\":{\"AndroidUrl\":\"" + url + "\",\"ForceUpdate\":{\"configs\":";
    // The two rules differ in which version they force: the first names the running one, the
    // second turns that off and forces 2.0 only.
    const std::string forRunning = rule + "[{\"version\":\"1.0.0\",\"value\":true}]}}";
    const std::string forNewer = rule + "[{\"version\":\"1.0.0\",\"value\":false},{\"version\":\"2.0\",\"value\":true}]}}";
    for (const Case c : {Case{"rule for the running version", forRunning.c_str(), true},
                         Case{"rule for a newer version only", forNewer.c_str(), false}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        StoredRemoteConfig(std::string("{") + c.config + "}");
        StartBoot();
        // A held boot uses up the full 20 s, which shows that the gate does not give way after a
        // while.
        auto samples = Record(20);
        EXPECT_EQ(service->isBootFinished(), !c.held);
        if (c.held) {
            EXPECT_EQ(SceneManager::GetActiveScene().name, "Init");
            // The ceiling stays at 20 %, the stage of the update gate, so nothing behind it has
            // run.
            EXPECT_FLOAT_EQ(service->progressMax(), 0.2f);
            EXPECT_NE(FindFirstObjectOfType<UILoading>(), nullptr);
            EXPECT_EQ(Application::lastOpenedURL(), url);
            EXPECT_FALSE(UserDataService::instance()->IsInited()) << "the profile is never loaded";
        }
    }
    // Under review the gate never holds.
    Engine::Reset();
    // Uses the very rule that held the boot above, so the review flag alone makes the difference.
    PlayerPrefs::DeleteAll();
    StoredRemoteConfig("{\"IsReviewing\":true," + forRunning + "}");
    StartBoot();
    EXPECT_TRUE(RunUntilBooted());
}

// Measures from the 15 % ceiling until the boot logs the settings it read. With no network or no
// address there is nothing to wait for; an error or a throttled answer ends the wait when it
// arrives; a silent server costs the full 5 s. In each case the review flag must come out as
// false.
TEST_F(Boot, RemoteSettingsWaitEndsWhenNothingMoreCanComeAndAfterFiveSecondsOfRealTime) {
    LoopbackServer slow;
    slow.Answer(200, "{\"IsReviewing\":true}");
    // Keeps this server from answering while the cases run. Its answer would set the review flag,
    // so the flag also shows whether a late answer slipped in.
    slow.Close();
    LoopbackServer broken;
    broken.Answer(500, "oops");
    LoopbackServer busy;
    busy.Answer(429, "");
    enum class Url { Slow, Broken, Busy, None };
    struct Case {
        const char* name;
        bool offline;
        Url url;
        double stall;  // real time passing in one frame during the wait
        double wait;   // expected real time from the 15 % ceiling to the record being read
        double within; // tolerance: a live server answers on the wall clock, not the test's
        const char* why;
    };
    constexpr double kFrames = 3.0 / 60;
    for (const Case c : {Case{"offline", true, Url::Slow, 0, 0, kFrames, "no network"},
                         Case{"slow server", false, Url::Slow, 0, 5, kFrames, "gave up after 5 s"},
                         Case{"slow server, stalled frame", false, Url::Slow, 4, 5, kFrames, "gave up after 5 s"},
                         Case{"no configuration address", false, Url::None, 0, 0, kFrames, "the fetch failed"},
                         Case{"server error", false, Url::Broken, 0, 0.5, 0.5, "the fetch failed"},
                         Case{"throttled", false, Url::Busy, 0, 0.5, 0.5, "the fetch is throttled"}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Debug::ClearCaptured();
        RemoteConfig::DefaultInstance().Reset();
        // The fixture's reset sets no server, so each case chooses its own; the last choice is the
        // empty address.
        RemoteConfig::DefaultInstance().SetUrl(c.url == Url::Slow     ? slow.url()
                                               : c.url == Url::Broken ? broken.url()
                                               : c.url == Url::Busy   ? busy.url()
                                                                      : "");
        Application::SetReachabilityOverride(c.offline ? NetworkReachability::NotReachable
                                                       : NetworkReachability::ReachableViaLocalAreaNetwork);
        StartBoot();
        std::optional<double> at15, logged;
        bool stalled = false;
        for (int i = 0; i < 20 * 60 && !logged; ++i) {
            RunFrames(1);
            // Wall-clock time for a live server's answer: well over a second by the 5 s mark.
            if (c.url == Url::Broken || c.url == Url::Busy) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Noted before the stall below, so the jump falls inside the measured time.
            if (!at15 && service->progressMax() >= 0.15f - 1e-6f) at15 = clock->Now();
            if (at15 && c.stall > 0 && !stalled) {
                AdvanceRealTime(c.stall);
                stalled = true;
            }
            // This line is written once the settings are read, whatever their source, and so marks
            // the end of the wait.
            if (Logged(LogLevel::Error, "FirebaseRemoteConfig.IsReviewing:: ")) logged = clock->Now();
        }
        ASSERT_TRUE(at15 && logged);
        EXPECT_NEAR(*logged - *at15, c.wait, c.within);
        EXPECT_TRUE(Logged(LogLevel::Info, std::string("[Boot] remote settings: ") + c.why));
        EXPECT_TRUE(Logged(LogLevel::Error, "FirebaseRemoteConfig.IsReviewing:: False"));
        EXPECT_FALSE(service->FirebaseRemoteConfig().IsReviewing);
    }
    // Opened only after the last case, when its answer can no longer change a result.
    slow.Open();
}

// The load has been running for 1 s when the 90 % mark is reached. No fill after 2 s therefore
// leaves 1 s of waiting, and an ad ready after 0.8 s leaves none. One that needs 4 s would leave 3
// s, but the wait gives up after 2 s and the boot goes on without it.
TEST_F(Boot, AppOpenWaitEndsOnceTheLoadFails) {
    struct Case {
        const char* name;
        bool fill;
        double latency;
        double wait;  // expected real time from the 90 % ceiling to 100 %
        bool shown;
    };
    // The load starts after the update gate, two 0.5 s waits (1 s) before the 90 % mark.
    for (const Case c : {Case{"no fill", false, 2, 1, false}, Case{"slow fill", true, 4, 2, false},
                         Case{"quick fill", true, 0.8, 0, true}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        DirectAdSdk::Reset();
        AnalyticsRecorder::Clear();
        // Both values are set in each row, so no row depends on the one before.
        AdStandIn::behaviour().fill = c.fill;
        AdStandIn::behaviour().latency = c.latency;
        StoredProfile(UserData());  // a returning player: the launch ad may show
        StartBoot();
        bool shown = false;
        auto samples = Record(30, [&] {
            if (auto* panel = HouseAdPanel::Current(); panel && panel->kind() == HouseAdKind::AppOpen) shown = true;
        });
        ASSERT_TRUE(service->isBootFinished());
        auto at90 = FirstCeiling(samples, 0.9f), at100 = FirstCeiling(samples, 1.f);
        ASSERT_TRUE(at90 && at100);
        EXPECT_NEAR(*at100 - *at90, c.wait, 0.1);
        EXPECT_EQ(shown, c.shown);
        // The request to show is recorded even when there is no ad, so it is looked for in all
        // three rows, apart from whether a panel came up.
        bool asked = false;
        for (const auto& e : AnalyticsRecorder::All()) asked |= e.name == "af_openad_call_show";
        EXPECT_TRUE(asked) << "ShowAppOpenAd decides, also after a failed load";
    }
}

// However the launch ad went (failed at once offline or without fill, shown, or not due), the
// last thing the loading screen shows is a full bar.
TEST_F(Boot, TheBarIsFullBeforeTheHomeScreen) {
    struct Case {
        const char* name;
        bool fill;
        bool network;
        bool returningPlayer;
    };
    for (const Case c : {Case{"no fill", false, true, true}, Case{"offline", true, false, true},
                         Case{"ad shown and closed", true, true, true}, Case{"first launch, no ad", true, true, false}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        DirectAdSdk::Reset();
        AdStandIn::behaviour().fill = c.fill;
        Application::SetReachabilityOverride(c.network ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                       : NetworkReachability::NotReachable);
        if (c.returningPlayer) StoredProfile(UserData());
        StoredRemoteConfig(R"({"open_ad_on_off_first_open":false,"offline_play_on_off":true})");
        StartBoot();
        const auto samples = Record();
        ASSERT_TRUE(service->isBootFinished());
        std::string last;
        for (const auto& s : samples)
            if (!s.percent.empty()) last = s.percent;
        EXPECT_EQ(last, "100%");
        EXPECT_FLOAT_EQ(service->progress(), 1.f);
        // The full bar stays up no longer than the last step's own wait.
        auto at100 = FirstCeiling(samples, 1.f);
        ASSERT_TRUE(at100);
        EXPECT_LE(samples.back().time - *at100, 0.7);
    }
}

// The launch ad loads early in the loading; a player who leaves and comes back meanwhile sees
// nothing over the loading screen: the boot's own attempt, at 90 %, is the first show. Once the
// game is up, a return shows the ad again under the usual spacing.
TEST_F(Boot, ReturnsDuringTheLoadingShowNoAppOpenAd) {
    struct Case {
        const char* name;
        double latency;   // of the ad's load
        double returnAt;  // real time of the return; < 0: 0.2 s after the launch ad closed
    };
    for (const Case c : {Case{"ad loaded", 0.1, 1.6}, Case{"ad still loading", 1.5, 2.1},
                         Case{"next ad loaded while the bar fills", 0.1, -1}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        DirectAdSdk::Reset();
        AdStandIn::behaviour().latency = c.latency;
        StoredProfile(UserData());  // a returning player: the launch ad is due
        StoredRemoteConfig(R"({"open_ad_capping_time":0})");  // nothing but the loading holds it back
        StartBoot();
        bool returned = false;
        int shows = 0;
        float ceilingAtShow = -1;
        double closedAt = -1;
        HouseAdPanel* lastPanel = nullptr;
        Record(30, [&] {
            HouseAdPanel* panel = HouseAdPanel::Current();
            if (panel && panel != lastPanel && panel->kind() == HouseAdKind::AppOpen) {
                ++shows;
                if (ceilingAtShow < 0) ceilingAtShow = service->progressMax();
            }
            if (!panel && lastPanel && closedAt < 0) closedAt = clock->Now();
            lastPanel = panel;
            const double at = c.returnAt >= 0 ? c.returnAt : closedAt < 0 ? 1e9 : closedAt + 0.2;
            if (!returned && clock->Now() >= at) {
                returned = true;
                Application::SendToBackground();
                Application::BringToForeground();
            }
        });
        ASSERT_TRUE(service->isBootFinished());
        ASSERT_TRUE(returned);
        EXPECT_EQ(shows, 1) << "one launch ad, at the boot's own step";
        EXPECT_GE(ceilingAtShow, 0.9f) << "shown at the ad step, not before";
        EXPECT_EQ(DirectAdSdk::calls().loads.size(), 2u) << "the launch's load, and the one after the close";

        RunSeconds(1);
        ASSERT_EQ(HouseAdPanel::Current(), nullptr);
        Application::SendToBackground();
        Application::BringToForeground();
        RunFrames(2);
        ASSERT_NE(HouseAdPanel::Current(), nullptr) << "a return once the game is up shows the ad";
        EXPECT_EQ(HouseAdPanel::Current()->kind(), HouseAdKind::AppOpen);
    }
}

TEST_F(Boot, BootsWithoutTheAnalyticsBackEndAfterThreeSeconds) {
    StartBoot();
    // Done before the first frame, because a component that is inactive by then does not get its
    // start call.
    FirebaseManager::instance()->gameObject()->SetActive(false);  // its start-up never runs
    auto samples = Record();
    ASSERT_TRUE(service->isBootFinished());
    // The 3.5 s are the 3 s limit for the back end and another 0.5 s of the boot before the
    // ceiling rises; two frames of tolerance cover the sampling.
    EXPECT_NEAR(*FirstCeiling(samples, 0.15f) - *FirstCeiling(samples, 0.1f), 3.5, 2.0 / 60);
    EXPECT_TRUE(Logged(LogLevel::Warning, "did not start within 3 s"));
}

// Hiding or showing the cover does not cancel a delay that is already running, so an old delay can
// end a newer showing early. The steps look shortly before and shortly after each expected end, at
// 4.9 and 5.1 s and at 7.9 and 8.1 s.
TEST_F(Boot, AdsLoadingCoverHidesItselfAfterFiveSeconds) {
    StoredRemoteConfig(R"({"open_ad_on_off":false})");  // the game would stand still under the ad
    StartBoot();
    GameObject* cover = service->AdsLoadingGo.Get();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->activeSelf());
    // Shown at 0, hidden early at 1, shown again at 3: the first delay still hides it at 5.
    // Shown again at 6: the delay started at 3 hides it at 8.
    struct Step {
        // Seconds since the first step, not since the one before.
        double at;
        std::function<void()> act;
        bool visibleAfter;
    };
    const std::vector<Step> steps{{0, [&] { service->ShowAdsLoading(); }, true},
                                  {1, [&] { service->HideAdsLoading(); }, false},
                                  {3, [&] { service->ShowAdsLoading(); }, true},
                                  {4.9, {}, true},
                                  {5.1, {}, false},
                                  {6, [&] { service->ShowAdsLoading(); }, true},
                                  {7.9, {}, true},
                                  {8.1, {}, false}};
    double now = 0;
    for (const auto& s : steps) {
        // Runs only the difference to the last step, such as 0.2 s from 4.9 to 5.1.
        RunSeconds(s.at - now);
        now = s.at;
        if (s.act) s.act();
        EXPECT_EQ(cover->activeSelf(), s.visibleAfter) << "at " << s.at;
    }
}

}  // namespace

namespace {
// Starts in the gameplay scene instead of the boot scene. The game has to notice that it has not
// booted, go through the boot and return, this time with its real menu in place.
TEST_F(Boot, GamePlayOpenedAloneBootsFirstAndComesBack) {
    // Registers the real scenes without StartBoot, which would put a bare marker scene in place of
    // gameplay and leave no menu to find.
    RegisterGameScenes();
    ASSERT_TRUE(SceneManager::LoadScene(GameService::kGamePlayScene));
    bool booted = false;
    for (int i = 0; i < 30 * 60 && !booted; ++i) {
        RunFrames(1);
        CloseAdOnceAllowed();
        // Asked for anew each frame because the service does not exist until the boot scene has
        // been loaded, and the fixture's own pointer is set only by StartBoot.
        GameService* s = GameService::instance();
        booted = s && s->isBootFinished();
    }
    ASSERT_TRUE(booted);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
    EXPECT_NE(FindFirstObjectOfType<MainMenu>(), nullptr);
}
}  // namespace
