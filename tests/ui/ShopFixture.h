#pragma once
// The game as a player finds it: the real boot, then the gameplay scene with the main menu, the
// shop and the debug panel, with the ad stand-ins (reward on, short latency). Tests may prepare
// the store before Boot(). The location lookups are pointed at a closed local port, so no test
// reaches the internet.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "boot/BootFixture.h"
#include "platform/audio/AudioBackend.h"
#include "ui/mainmenu/CatMainMenu.h"
#include "ui/mainmenu/MainMenu.h"
#include "core/MessageBus.h"
#include "data/GameConfigManager.h"
#include "data/ProgressionMapManager.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/ObjectQueries.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriverCommands.h"
#include "profile/UserDataService.h"
#include "support/AdSteps.h"
#include "ui/cheat/UICheat.h"
#include "ui/cheat/UICheatBuilder.h"
#include "ui/shop/UIShop.h"
#include "ui/shop/UIShopBuilder.h"

class ShopFixture : public BootFixture, protected AdSteps {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        AudioBackend::UseNull();
        MainMenu::ForgetStoredState();
        for (const char* key : {"geolocation_base_url", "world_time_base_url"}) {
            saved.emplace_back(key, Settings::GetString(key));
            Settings::Override(key, "http://127.0.0.1:9");
        }
    }
    void TearDown() override {
        BootFixture::TearDown();
        for (auto& [key, value] : saved) Settings::Override(key, value);
        Application::ClearQuitRequest();
    }

    // Starts the game and waits for the main menu.
    void Boot() {
        RegisterGameScenes();
        ASSERT_TRUE(SceneManager::LoadScene("Init"));
        service = GameService::instance();
        ASSERT_TRUE(RunUntilBooted());
        // The launch's app-open ad, when it came: the player closes it.
        if (HouseAdPanel* appOpen = HouseAdPanel::Current()) {
            RunSeconds(HouseAdPanel::kAppOpenCloseAfter + 0.1);
            if ((appOpen = HouseAdPanel::Current())) appOpen->Close();
            RunFrames(3);
        }
        ASSERT_EQ(HouseAdPanel::Current(), nullptr);
        RunFrames(2);  // the menu's first frame
        profile = UserDataService::instance();
        ads = AdsManager::instance();
        shop = FindFirstObjectOfType<UIShop>(true);
        cheat = FindFirstObjectOfType<UICheat>(true);
        ASSERT_TRUE(profile && profile->UserData() && ads && shop && cheat);
        AnalyticsRecorder::TakeNew();
    }

    UserData& User() { return *profile->UserData(); }

    // The main menu's ball or racket button, and the end of the opening animation.
    void OpenShop(bool balls) {
        Tap(balls ? "BallButton" : "BacketButton");
        RunSeconds(0.3);
    }
    // Five quick taps on the menu's hidden target.
    void OpenCheat() {
        for (int i = 0; i < 5; ++i) Tap("CheatButton");
    }
    // The ball sprite every juggling cat of the menu shows.
    static std::set<std::string> CatBalls() {
        std::set<std::string> sprites;
        for (CatMainMenu* cat : FindObjectsOfType<CatMainMenu>(true))
            if (cat->BallRenderer) sprites.insert(cat->BallRenderer->sprite);
        return sprites;
    }
    bool CoverShown() { return service->AdsLoadingGo && service->AdsLoadingGo->activeSelf(); }

    // Taps the widget named `path` (a name or a '/'-joined path) with the pointer, as the driver does.
    void Tap(const std::string& path) {
        std::string error;
        GameObject* target = FindActiveObjectByName(path, &error);
        ASSERT_NE(target, nullptr) << error;
        ASSERT_TRUE(UiDriver::Tap(target, error)) << error;
        RunFrames(UiDriver::kTapFrames);
    }
    bool Active(const std::string& path) {
        std::string error;
        return FindActiveObjectByName(path, &error) != nullptr;
    }
    std::string TextOf(const std::string& path) {
        std::string error;
        GameObject* go = FindActiveObjectByName(path, &error);
        if (!go) return "<" + error + ">";
        Text* t = go->GetComponent<Text>();
        return t ? t->text : "<no text>";
    }

    // The player watches the rewarded house ad to its end and closes it.
    void WatchRewarded() {
        RunSeconds(HouseAdPanel::kRewardedWatch + 0.5);
        CloseHouseAd();
        RunFrames(3);
    }

    // The stored profile as the store holds it now.
    static std::string StoredProfile() { return PlayerPrefs::GetString(UserDataService::USER_DATA_PREF, ""); }
    static std::set<std::string> StoredKeys() {
        std::set<std::string> keys;
        for (const auto& [key, value] : PlayerPrefs::Entries()) keys.insert(key);
        return keys;
    }

    UserDataService* profile = nullptr;
    AdsManager* ads = nullptr;
    UIShop* shop = nullptr;
    UICheat* cheat = nullptr;
    std::vector<std::pair<std::string, std::string>> saved;
};
