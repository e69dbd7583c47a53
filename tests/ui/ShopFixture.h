#pragma once
// The shop and the debug panel in a gameplay scene reached through the real boot: the ad
// services (stand-ins, reward on, short latency), the message bus, the catalogue, the profile
// with its default selections, the progression map and the ad-loading cover. Tests may prepare
// the store before Boot(). The location lookups are pointed at a closed local port, so no test
// reaches the internet.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "boot/BootFixture.h"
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
#include "ui/UICheat.h"
#include "ui/UICheatBuilder.h"
#include "ui/UIShop.h"
#include "ui/UIShopBuilder.h"

class ShopFixture : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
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

    // Starts the game: the boot scene, then a gameplay scene holding the two panels (and
    // whatever `extra` adds to its canvas).
    void Boot(std::function<void(Transform*)> extra = {}) {
        RegisterGameScenes();
        SceneManager::RegisterScene(GameService::kGamePlayScene, [extra](Scene&) {
            Transform* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>()->transform();
            BuildUIShop(canvas);
            BuildUICheat(canvas);
            if (extra) extra(canvas);
        });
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
        profile = UserDataService::instance();
        ads = AdsManager::instance();
        shop = FindFirstObjectOfType<UIShop>(true);
        cheat = FindFirstObjectOfType<UICheat>(true);
        ASSERT_TRUE(profile && profile->UserData() && ads && shop && cheat);
        AnalyticsRecorder::TakeNew();
    }

    UserData& User() { return *profile->UserData(); }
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

    // The player closes the house ad on screen.
    static void CloseHouseAd() {
        ASSERT_NE(HouseAdPanel::Current(), nullptr);
        HouseAdPanel::Current()->Close();
    }
    // The player watches the rewarded house ad to its end and closes it.
    void WatchRewarded() {
        RunSeconds(HouseAdPanel::kRewardedWatch + 0.5);
        CloseHouseAd();
        RunFrames(3);
    }

    static void Network(bool on) {
        Application::SetReachabilityOverride(on ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable);
    }
    // Names of the analytics back end's events since the last call.
    static std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsRecorder::TakeNew())
            if (e.sink == "analytics") names.push_back(e.name);
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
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
