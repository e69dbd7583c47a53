// The debug panel: access code, the two switches, unlock-all, clear-all and the config reload.
#include "ShopFixture.h"
#include "support/TempDir.h"

namespace {

class CheatTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Boot();
    }

    // Opens the panel and types the code as the driver's `text` command does.
    void Unlock(const std::string& code = "531642") {
        OpenCheat();
        Type(code);
    }
    void Type(const std::string& text) {
        InputField* input = cheat->PasswordInput.Get();
        input->ActivateInputField();
        input->SetText("");
        input->OnTextInput(text);
        input->DeactivateInputField();
        RunFrames(1);
    }
    bool OnContentPage() { return Active("UICheat/ContentGo") && !Active("UICheat/PasswordGo"); }
    bool OnCodePage() { return Active("UICheat/PasswordGo") && !Active("UICheat/ContentGo"); }
};

TEST_F(CheatTest, AFreshInstallHasAdsOnAndDebugOff) {
    EXPECT_TRUE(UICheat::IsEnableAds());
    EXPECT_FALSE(UICheat::IsEnableDebug());
    Unlock();
    ASSERT_TRUE(OnContentPage());
    EXPECT_TRUE(cheat->EnableAdsToggle->isOn());
    EXPECT_FALSE(cheat->EnableDebugToggle->isOn());

    Tap("EnableDebugToggle");
    EXPECT_EQ(PlayerPrefs::GetInt("UICheat_IsEnableDebug", 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());  // flushed at once
    EXPECT_TRUE(UICheat::IsEnableDebug());
    // Stored values above 0 read as on.
    PlayerPrefs::SetInt("UICheat_IsEnableDebug", 7);
    EXPECT_TRUE(UICheat::IsEnableDebug());
    PlayerPrefs::SetInt("UICheat_IsEnableAds", -1);
    EXPECT_FALSE(UICheat::IsEnableAds());
}

TEST_F(CheatTest, TheAdsSwitchHidesAndShowsTheBanner) {
    ads->ShowBannerAds();
    RunSeconds(0.5);
    ASSERT_TRUE(MediationSdk::BannerOnScreen());
    Unlock();
    Tap("EnableAdsToggle");
    EXPECT_FALSE(MediationSdk::BannerOnScreen());
    EXPECT_FALSE(UICheat::IsEnableAds());
    // Rewarded videos are now granted without an ad.
    bool rewarded = false;
    ads->ShowRewardVideoAds("shop", [&](bool ok, const std::string&) { rewarded = ok; });
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(HouseAdPanel::Current(), nullptr);

    Tap("EnableAdsToggle");
    RunSeconds(0.5);
    EXPECT_TRUE(UICheat::IsEnableAds());
    EXPECT_TRUE(MediationSdk::BannerOnScreen());
}

TEST_F(CheatTest, OnlyTheExactCodeOpensTheControls) {
    struct Case {
        const char* code;
        bool opens;
    };
    for (const Case& c : {Case{"531642", true}, Case{"531642 ", false}, Case{" 531642", false}, Case{"53164", false},
                          Case{"5316420", false}, Case{"", false}}) {
        // Through the end of the edit...
        Unlock(c.code);
        EXPECT_EQ(OnContentPage(), c.opens) << "'" << c.code << "'";
        EXPECT_TRUE(c.opens || OnCodePage()) << "'" << c.code << "'";
        // ...and through the OK button.
        cheat->Show();
        RunFrames(1);
        cheat->PasswordInput->SetTextWithoutNotify(c.code);
        Tap("PasswordOkButton");
        EXPECT_EQ(OnContentPage(), c.opens) << "'" << c.code << "'";
        Tap("UICheat/CloseButton");
        EXPECT_FALSE(cheat->gameObject()->activeSelf());
    }
    // Every opening asks again, with an empty input, and installs its listeners only once.
    cheat->Show();
    RunFrames(1);
    EXPECT_TRUE(OnCodePage());
    EXPECT_EQ(cheat->PasswordInput->text(), "");
    EXPECT_EQ(cheat->UnlockAllButton->onClick.listenerCount(), 1);
    EXPECT_EQ(cheat->PasswordInput->onEndEdit.listenerCount(), 1);
    // The code is never written to the log or the screen.
    for (const auto& line : Debug::Captured()) EXPECT_EQ(line.text.find("531642"), std::string::npos) << line.text;
    EXPECT_EQ(cheat->PasswordInput->textComponent->text.find('5'), std::string::npos);
}

TEST_F(CheatTest, UnlockAllGrantsWithoutPassingProgressionOrSaving) {
    const std::string before = StoredProfile();
    Unlock();
    Tap("UnlockAllButton");
    const ShopDataConfig& catalogue = *GameConfigManager::instance()->ShopData;
    for (const auto& b : catalogue.BallDatas) EXPECT_TRUE(profile->IsBallUnlocked(b.Id)) << b.Id;
    for (const auto& r : catalogue.RacketDatas) EXPECT_TRUE(profile->IsRacketUnlocked(r.Id)) << r.Id;
    for (const auto& o : catalogue.OpponentDatas) EXPECT_TRUE(profile->IsOpponentUnlocked(o.Id)) << o.Id;
    EXPECT_EQ(StoredProfile(), before);
    Tap("UICheat/CloseButton");

    // In the shop a video ball is owned ("Select", no video icon); a progression ball stays locked.
    OpenShop(true);
    Tap("ball_fire");
    EXPECT_EQ(TextOf("BallUnlock/TextOK"), "Select");
    EXPECT_FALSE(Active("BallUnlock/BallAdsIcon"));
    Tap("ball_ice");
    EXPECT_TRUE(Active("BallUnlockNow"));
    EXPECT_TRUE(Active("ball_ice/BgOver"));
    EXPECT_FALSE(profile->IsPassProgression("ball", "ball_ice"));

    // Going to the background stores it.
    Application::SendToBackground();
    EXPECT_NE(StoredProfile().find("\"BallsUnlocked\":[\"ball_classic\",\"ball_fire\""), std::string::npos)
        << StoredProfile();
    Application::BringToForeground();
}

TEST_F(CheatTest, ReloadingTheConfigurationCoversTheScreenUntilTheDownloadEnds) {
    Network(false);  // the download fails at once; its completion must still take the cover down
    Unlock();
    Tap("UICheat/ReloadConfigButton");
    EXPECT_TRUE(CoverShown());
    RunSeconds(1);  // well inside the cover's own 5 s
    EXPECT_FALSE(CoverShown());
    EXPECT_TRUE(Logged(LogLevel::Error, "Finish Load All Config"));
    Network(true);
}

// Launches of the game against stores kept in a folder of the test's own.
class ClearAllTest : public ShopFixture {
protected:
    // What the application does when it ends, then a new process.
    void Restart() {
        ShopFixture::TearDown();
        PlayerPrefs::Save();
        ShopFixture::SetUp();
    }
    TempDir dir;
};

TEST_F(ClearAllTest, ClearingAllDataQuitsAndTheNextStartIsAFreshInstall) {
    ASSERT_TRUE(PlayerPrefs::UseSqlite(dir / "fresh.db"));
    Boot();
    RunSeconds(2);
    const std::set<std::string> freshKeys = StoredKeys();
    Restart();

    ASSERT_TRUE(PlayerPrefs::UseSqlite(dir / "player.db"));
    Boot();
    UICheat::IsEnableAds(false);
    UICheat::IsEnableDebug(true);
    profile->UnlockBall("ball_fire");
    profile->UserPlayedCount(9);
    profile->Save(true);
    PlayerPrefs::SetInt("IS_RATED", 1);
    PlayerPrefs::Save();
    OpenCheat();
    cheat->PasswordInput->SetTextWithoutNotify("531642");
    Tap("PasswordOkButton");
    Tap("ClearCacheButton");
    EXPECT_TRUE(Application::quitRequested());
    Restart();

    ASSERT_TRUE(PlayerPrefs::UseSqlite(dir / "player.db"));
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
    Boot();
    RunSeconds(2);
    EXPECT_TRUE(profile->IsNewUser());
    EXPECT_FALSE(profile->IsBallUnlocked("ball_fire"));
    EXPECT_EQ(profile->UserPlayedCount(), 0);
    EXPECT_TRUE(UICheat::IsEnableAds());
    EXPECT_FALSE(UICheat::IsEnableDebug());
    EXPECT_EQ(StoredKeys(), freshKeys);
}

}  // namespace
