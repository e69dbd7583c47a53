#pragma once
// The one place that decides whether an advertisement may be shown now. Screens and the match
// controller ask it for an interstitial or a rewarded video (a placement text naming the caller
// and a completion); it applies the spacing between interstitials, the unlock-now cooldown after
// rewarded videos, the network check and the debug switch, stops the music while an ad is up,
// and hands the request to the mediation adapter. It also forwards banner requests.
//
//   AdsManager::instance()->ShowInterstitialAds("endgame", [](bool shown) { ... });
//   AdsManager::instance()->ShowRewardVideoAds("shop", [](bool rewarded, const std::string& error) { ... });
//
// Interstitial spacing counts frame time from zero from the moment the boot sets StartCount
// (once the gameplay scene is up); the unlock-now cooldown counts down after every rewarded video.
#include <string>

#include "ads/AdCallbacks.h"
#include "core/SingletonMono.h"

class AdsManager : public SingletonMono<AdsManager> {
public:
    // Advances the interstitial spacing while true; Init clears it (and the count), the boot sets
    // it again.
    bool StartCount = true;
    // Time since the last interstitial, rewarded video or reset (double, so 30 s of 1/60 s frames
    // add up to 30).
    double CooldownIntervalAds = 0;
    float TimeIntervalAds = 30;
    float UnlockNowIntervalAds = 30;
    bool isInit = false;
    RewardedCallback FinishVideoAdsRewardCallback;
    InterstitialCallback FinishIntertitialCallback;

    // Seconds left before the next unlock-now video (may end slightly below 0).
    float UnlockNowCooldown() const { return static_cast<float>(unlockNowCooldown_); }
    // From handing a request to the adapter until its finish or close handler runs.
    bool AdsShowing() const { return adsShowing_; }

    // First call only: the two intervals in seconds, the adapter started.
    void Init(int adInterval, int unlockNowInternval);
    void ShowInterstitialAds(const std::string& placement, InterstitialCallback onfinishCallback = nullptr);
    void ShowRewardVideoAds(const std::string& placement, RewardedCallback onfinishCallback = nullptr);
    bool CanUnlocknow() const { return unlockNowCooldown_ <= 0; }

    void UpdateBannerPosition(bool isBottom);
    void ShowBannerAds();
    void HideBannerAds();

    bool CheckAdsTime() const { return CooldownIntervalAds >= TimeIntervalAds; }
    float GetCurrentTime() const { return static_cast<float>(CooldownIntervalAds); }
    bool resetCooldownAds();

    void Update() override;

    // Adapter completions and events.
    void OnFinishIntertitialAds(bool success);
    void OnIntertitialClosed();
    void OnHideRewardVideoAds(bool isSuccess, const std::string& errorTxt);
    void OnRewardVideoClosed();
    void OnRewardVideoOpen();

    // Ads switched on (the debug panel's switch) and the network reachable.
    static bool AdsEnabled();
    static bool NetworkReachable();

private:
    double unlockNowCooldown_ = 0;
    bool adsShowing_ = false;
    // The latest request handed to the adapter; the adapter completes joined requests together,
    // and only the latest one's completion runs, so the slot's caller is answered once.
    unsigned interstitialSerial_ = 0;
    unsigned rewardedSerial_ = 0;
};
