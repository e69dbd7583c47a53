#pragma once
// Adapter over the ad mediation SDK. It starts the SDK, keeps one interstitial and one rewarded
// video preloaded (reloading after every show, retrying failed loads after 2, 4, 8 … 64 s), waits
// a short time for an ad that is not ready when the game asks for one (2 s interstitial, 5 s
// rewarded), reports every ad event to the analytics router, turns paid-revenue notices into
// ImpressionData, and drives the banner. Its only client is AdsManager.
//
// Every request is completed exactly once: interstitials with true on dismissal and false on a
// display failure or give-up; rewarded videos with true on the reward, (false, "TimeOut" /
// "NotReachable") on give-up, and (false, "Closed" / "DisplayFailed") when the video ends without
// the reward. A request made while one of its format is already waiting or on screen joins it.
// A request made with an owner is dropped unanswered once that owner is destroyed.
#include <string>

#include "ads/AdCallbacks.h"
#include "core/SingletonMono.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"

struct MediationAdInfo;
struct MediationErrorInfo;
struct MediationReward;
struct MediationSdkConfiguration;

class AdsMAXHelper : public SingletonMono<AdsMAXHelper> {
public:
    // The publisher's SDK key and ad unit identifiers (build settings; never logged).
    static std::string MaxSdkKey();
    static std::string InterstitialAdUnitId();
    static std::string RewardedAdUnitId();
    static std::string BannerAdUnitId();
    static std::string RewardedInterstitialAdUnitId();
    static std::string MRecAdUnitId();

    static constexpr float kInterstitialWait = 2;
    static constexpr float kRewardedWait = 5;
    // Seconds before the reload that follows the given number of consecutive failures.
    static float RetryDelay(int attempts);

    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    bool IsInit = false;
    bool isInterstitalLoading = false;
    bool isRewardLoading = false;
    Event<bool, const std::string&> OnFinishRewardedAds;  // completions of the waiting requests
    Event<> OnOpenRewardAds;
    Event<> OnCloseRewardAds;
    Event<bool> OnFinishInterstitialAds;
    Event<> OnOpenInterstitialAds;
    Event<> OnCloseInterstitialAds;
    // Route requests to the direct ad SDK instead; that path has no ads of its own.
    bool IsInterstitialGoogleMobileAds = false;
    bool IsRewardGoogleMobileAds = false;

    void Init();
    void ShowInterstitial(InterstitialCallback FinishInterstitialAds, const Object* owner = nullptr);
    void ShowRewardedAd(RewardedCallback FinishRewardedAds, const Object* owner = nullptr);
    void LoadInterstitial();
    void LoadRewardedAd();
    void ToggleBannerVisibility(bool isShow);
    void UpdateBannerPosition(bool isBottom);

    // Formats that are set up here but not started by Init.
    void InitializeRewardedInterstitialAds();
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void InitializeMRecAds();
    void ToggleMRecVisibility();

    // Whether a request of the format is waiting for an ad or watching one.
    bool interstitialBusy() const;
    bool rewardedBusy() const;

private:
    void OnSdkInitialized(const MediationSdkConfiguration& config);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();

    Coroutine InterstitialWait();
    Coroutine RewardedWait();
    void ShowReadyInterstitial();
    void ShowReadyRewarded();
    void GiveUpInterstitial();
    void GiveUpRewarded(const std::string& reason);

    enum class Format { Interstitial, Rewarded, RewardedInterstitial };
    Coroutine Retry(Format format, float delay);
    void ScheduleRetry(Format format, int attempts);
    void CancelRetry(Format format);

    void OnInterstitialLoadedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const MediationErrorInfo& error);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const MediationErrorInfo& error,
                                          const MediationAdInfo& info);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const MediationAdInfo& info);

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const MediationErrorInfo& error);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const MediationErrorInfo& error,
                                          const MediationAdInfo& info);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MediationReward& reward,
                                         const MediationAdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& info);

    void OnBannerAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnBannerAdFailedEvent(const std::string& adUnitId, const MediationErrorInfo& error);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& info);

    // One paid impression to the analytics router.
    static void SendRevenue(const MediationAdInfo& info, const char* adFormat, const char* adPlatform);

    CoroutineHandle interstitialWait_;
    CoroutineHandle rewardedWait_;
    CoroutineHandle retries_[3];
    bool interstitialOnScreen_ = false;  // handed to the SDK, not yet dismissed or failed
    bool rewardedOnScreen_ = false;
    bool bannerCreated_ = false;
    bool bannerAtBottom_ = true;
};
