#pragma once
// The shop and the debug panel with the services they talk to, as the boot leaves them: the ad
// services (stand-ins, reward on, short latency), the message bus, the catalogue, a profile with
// default selections, the progression map and the ad-loading cover; the panels on a canvas.
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "platform/ui/UiDriverCommands.h"
#include "boot/GameService.h"
#include "core/MessageBus.h"
#include "data/GameConfigManager.h"
#include "data/ProgressionMapManager.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "profile/UserDataService.h"

class ShopFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        GameObject::Create("MessageBus")->AddComponent<MessageBus>()->Initialize();
        GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
        boot = GameObject::Create("GameService")->AddComponent<GameService>();
        StartProfile();
        InitAds();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    // The profile service as the boot starts it, with the default ball and racket equipped.
    void StartProfile() {
        profile = GameObject::Create("UserDataService")->AddComponent<UserDataService>();
        profile->StartCoroutine(profile->Init());
        RunFrames(1);
        ASSERT_TRUE(profile->UserData());
        if (profile->UserData()->BallSelected.empty()) profile->UserData()->BallSelected = "ball_classic";
        if (profile->UserData()->CracketSelected.empty()) profile->UserData()->CracketSelected = "racket_wood";
        GameObject::Create("ProgressionMapManager")->AddComponent<ProgressionMapManager>()->Init();
    }

    UserData& User() { return *profile->UserData(); }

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

    GameService* boot = nullptr;
    UserDataService* profile = nullptr;
    Canvas* canvas = nullptr;
};
