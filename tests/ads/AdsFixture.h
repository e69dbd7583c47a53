#pragma once
// The engine fixture plus the advertising services as the boot scene builds them, the analytics
// router, the audio controller with its music playing, fresh ad stand-ins (latency, fill and
// reward set per test) and the network on.
#include <string>
#include <vector>

#include "ads/AdsMAXHelper.h"
#include "ads/AdsManager.h"
#include "scenes/AdsServices.h"
#include "ads/GoogleAdsManager.h"
#include "analytics/AnalyticService.h"
#include "audio/AudioController.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/ads/AdStandIn.h"
#include "platform/sdk/ads/DirectAdSdk.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/sdk/ads/MediationSdk.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "support/AdSteps.h"
#include "support/EngineFixture.h"

class AdsFixture : public EngineFixture, protected AdSteps {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetAdSdks();
        AnalyticsRecorder::Clear();
        AdStandIn::behaviour() = AdStandIn::Behaviour{true, 0.1, true, 0.02};
        Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        Screen::SetSize(1080, 1920);
        AudioBackend::UseNull();
        GameObject* audio = GameObject::Create("AudioController");
        audio->AddComponent<AudioController>();
        music = GameObject::Create("Music", audio->transform())->AddComponent<AudioSource>();
        AudioController::Instance->pMusic = Ref<AudioSource>(music);
        music->clip = AudioClip::Create(SoundName::BG1, 30);
        music->loop = true;
        music->Play();
        GameObject::Create("AnalyticService")->AddComponent<AnalyticService>();
        CreateAdsServices();
        ads = AdsManager::instance();
        helper = AdsMAXHelper::instance();
        direct = GoogleAdsManager::instance();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        AudioBackend::UseNull();
        ResetAdSdks();
        MainThread::Clear();
        Application::SetReachabilityOverride(std::nullopt);
    }

    // The boot's step: intervals set, SDK started and its ads preloaded, then the gameplay
    // scene "appears" and the spacing starts counting from zero.
    void InitAds(int interval = 30, int unlockNow = 30) {
        ads->Init(interval, unlockNow);
        RunSeconds(0.5);
        ads->StartCount = true;
    }

    AdsManager* ads = nullptr;
    AdsMAXHelper* helper = nullptr;
    GoogleAdsManager* direct = nullptr;
    bool MusicPlaying() const { return music->isPlaying(); }
    AudioSource* music = nullptr;
};

// Records the completions of ad requests.
struct Outcomes {
    std::vector<bool> interstitial;
    std::vector<std::pair<bool, std::string>> rewarded;
    InterstitialCallback Inter() {
        return [this](bool ok) { interstitial.push_back(ok); };
    }
    RewardedCallback Reward() {
        return [this](bool ok, const std::string& e) { rewarded.emplace_back(ok, e); };
    }
};
