// A launch as the player meets it: what it asks of the network, the app-open ad over the loading
// screen, the forced-update gate, and when the first interstitial may come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootFixture.h"
#include "services/ISystemLanguageExtensions.h"
#include "services/LocationService.h"
#include "ui/mainmenu/MainMenu.h"

namespace {

class Launch : public BootFixture {
protected:
    // Frames until the app-open ad is up (it is not closed).
    HouseAdPanel* RunUntilAppOpenAd(double seconds = 20) {
        for (int i = 0; i < seconds * 60 && !HouseAdPanel::Current(); ++i) RunFrames(1);
        return HouseAdPanel::Current();
    }
};

TEST_F(Launch, ADefaultLaunchSendsNoRequest) {
    // The settings as shipped (the fixture's local hosts undone), the real gameplay scene.
    ASSERT_EQ(Settings::Load(Settings::ShippedPath(), std::nullopt), "");
    ASSERT_EQ(Settings::Override("is_debug", true), "");  // the window's quiet log would hide the line
    RemoteConfig::DefaultInstance().Reset();
    const size_t before = WebRequest::StartedCount();
    StartBoot();
    RegisterGameScenes();
    ASSERT_TRUE(RunUntilBooted());
    RunSeconds(5);
    ASSERT_NE(FindFirstObjectOfType<MainMenu>(), nullptr) << "on the home screen";
    EXPECT_EQ(WebRequest::StartedCount(), before);
    EXPECT_TRUE(Logged(LogLevel::Info, "Location lookup not configured"));
    LocationService* location = LocationService::instance();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->GetCountryCode(), ISystemLanguageExtensions::ToCountryCode(Application::systemLanguage()));
}

TEST_F(Launch, TheLoadingStandsStillUnderTheAppOpenAdAndGoesOnOnceItIsClosed) {
    StoredProfile(UserData());  // a returning player
    StartBoot();
    HouseAdPanel* ad = RunUntilAppOpenAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->kind(), HouseAdKind::AppOpen);
    const float gameTime = Time::time();
    RunSeconds(10);
    EXPECT_FALSE(service->isBootFinished());
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Init");
    ASSERT_TRUE(ad->closeAllowed()) << "its countdown ran on real time";
    ad->Close();
    ASSERT_TRUE(RunUntilBooted(2));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
}

TEST_F(Launch, TheFirstInterstitialComesAWholeIntervalAfterTheGameplaySceneAppears) {
    StoredRemoteConfig(R"({"inter_ad_capping_time":30})");
    StoredProfile(UserData());  // a returning player, so the app-open ad shows during loading too
    StartBoot();
    ASSERT_TRUE(RunUntilBooted());
    EXPECT_GT(clock->Now(), 2) << "a boot long enough to count";
    AdsManager* ads = AdsManager::instance();
    std::vector<bool> answers;
    auto ask = [&] { ads->ShowInterstitialAds("mainmenu", [&](bool shown) { answers.push_back(shown); }); };
    RunSeconds(29.9);
    ask();
    EXPECT_EQ(answers, std::vector<bool>{false}) << "declined 29.9 s after the scene appeared";
    EXPECT_FALSE(ads->AdsShowing());
    RunSeconds(0.1);
    ask();
    EXPECT_TRUE(ads->AdsShowing()) << "handed to the adapter at 30 s";
}

TEST_F(Launch, TheForcedUpdateGateOpensOnlyAPlainStoreAddress) {
    struct Case {
        const char* name;
        const char* url;  // JSON text
        bool opened;
    };
    const Case cases[] = {
        {"store page", "https://play.google.com/store/apps/details?id=com.courtside.tennis", true},
        {"newline and a second argument", "https://play.google.com/store\\n--new-window file:///etc/passwd", false},
        {"space", "https://play.google.com/store apps", false},
        {"escape character", "https://play.google.com/\\u001b[2J", false},
        {"relative", "//play.google.com/store", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        std::vector<std::string> opened;
        Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
        StoredRemoteConfig(std::string(R"({"UpdateVersion":{"AndroidUrl":")") + c.url +
                           R"(","ForceUpdate":{"configs":[{"version":"1.0.0","value":true}]}}})");
        StartBoot();
        RunUntilBooted(15);
        Application::SetUrlOpener(nullptr);
        EXPECT_FALSE(service->isBootFinished()) << "the gate holds either way";
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
    }
}
}  // namespace
