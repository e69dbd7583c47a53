#pragma once
// The engine fixture plus the real boot scene (every service the game starts with), fresh SDK
// stand-ins, no remote-configuration server, the network on, and a bare "GamePlay" scene for the
// boot to end in (the real one when a test registers the game's scenes again after StartBoot).
// Tests prepare the store (profile, last launch's remote settings) before StartBoot().
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "analytics/FirebaseManager.h"
#include "boot/GameService.h"
#include "scenes/Scenes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Settings.h"
#include "platform/sdk/ads/AdStandIn.h"
#include "platform/sdk/ads/DirectAdSdk.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/sdk/ads/MediationSdk.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "platform/sdk/analytics/Attribution.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "platform/sdk/review/ReviewManager.h"
#include "platform/sdk/social/SocialSdk.h"
#include "profile/UserData.h"
#include "profile/UserDataService.h"
#include "support/AdSteps.h"
#include "support/EngineFixture.h"
#include "ui/rating/UIRating.h"

class BootFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AdSteps::ResetAdSdks();
        AdStandIn::behaviour() = AdStandIn::Behaviour{true, 0.1, true, 0.02};
        AnalyticsRecorder::Clear();
        Attribution::ResetForTests();
        SocialSdk::Reset();
        ReviewManager::Reset();
        UIRating::ForgetStoredState();
        RemoteConfig::DefaultInstance().Reset();
        RemoteConfig::DefaultInstance().SetUrl("");
        Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        Application::ClearQuitRequest();
        Screen::SetSize(1080, 1920);
        // The location lookups of the boot scene go to a closed local port: no test reaches out.
        for (const char* key : {"geolocation_base_url", "world_time_base_url"}) {
            savedHosts.emplace_back(key, Settings::GetString(key));
            Settings::Override(key, "http://127.0.0.1:9");
        }
    }

    void TearDown() override {
        EngineFixture::TearDown();
        Settings::Override("is_debug", true);
        for (auto& [key, value] : savedHosts) Settings::Override(key, value);
        savedHosts.clear();
        RemoteConfig::DefaultInstance().Reset();
        AdSteps::ResetAdSdks();
        MainThread::Clear();
        Application::SetReachabilityOverride(std::nullopt);
    }

    // What the last launch fetched: the remote settings the boot reads while offline or slow.
    static void StoredRemoteConfig(const std::string& json) {
        PlayerPrefs::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, json);
    }
    // A returning player's profile.
    static void StoredProfile(const UserData& user) { user.SaveData<UserData>(UserDataService::USER_DATA_PREF); }

    void StartBoot() {
        RegisterGameScenes();
        SceneManager::RegisterScene(GameService::kGamePlayScene, [](Scene&) { GameObject::Create("GamePlayMarker"); });
        ASSERT_TRUE(SceneManager::LoadScene("Init"));
        service = GameService::instance();
        ASSERT_NE(service, nullptr);
    }

    // Runs frames until the boot has ended (false after `seconds`), closing the app-open ad on
    // the way as the player does: the game stands still while it is up.
    bool RunUntilBooted(double seconds = 30) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (service && service->isBootFinished()) return true;
            RunFrames(1);
            CloseAdOnceAllowed();
        }
        return service && service->isBootFinished();
    }
    static void CloseAdOnceAllowed() {
        if (HouseAdPanel* ad = HouseAdPanel::Current(); ad && ad->closeAllowed()) ad->Close();
    }

    UserData* Profile() const {
        UserDataService* s = UserDataService::instance();
        return s ? s->UserData() : nullptr;
    }

    GameService* service = nullptr;

private:
    std::vector<std::pair<std::string, std::string>> savedHosts;
};
