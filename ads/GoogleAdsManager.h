#pragma once
// Adapter over the direct ad SDK, for the app-open ad: loaded at start, shown once during loading
// and again whenever the application comes back to the foreground, with its own spacing (real
// time between two shows), a four-hour lifetime of a loaded ad, and the same guard as the other
// formats (nothing while AdsManager has an ad under way). The SDK's other formats (banner,
// interstitial, rewarded, ad inspector; GoogleAdsManagerFormats.cpp) are carried but not called by
// the game.
//
// Its creation hook replaces the service base's: it is neither registered nor kept across loads
// by itself, so it lives on the AdsManager object, which is.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/ImpressionData.h"
#include "core/SingletonMono.h"
#include "platform/engine/Event.h"
#include "platform/sdk/ads/DirectAdTypes.h"
#include "profile/WallClock.h"

class DirectAppOpenAd;
class DirectBannerView;
class DirectInterstitialAd;
class DirectRewardedAd;
class Text;

class GoogleAdsManager : public SingletonMono<GoogleAdsManager> {
public:
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
    static constexpr int kDebugTextLines = 50;  // newest first; older lines are dropped

    // The app-open unit identifier and the test surface's identifiers (build settings).
    static std::string AppOpenAdUnitId();
    static std::string TestBannerAdUnitId();

    std::string OpenAdsId;
    std::vector<std::string> InterstitialIds;
    std::vector<std::string> RewardIds;
    CivilTime appOpenExpireTime;  // local
    int openAdsCappintTime = 0;
    std::optional<float> curOpenAdsTime;
    std::shared_ptr<DirectAppOpenAd> appOpenAd;
    std::shared_ptr<DirectBannerView> bannerView;
    std::shared_ptr<DirectInterstitialAd> interstitialAd;
    std::shared_ptr<DirectRewardedAd> rewardedAd;
    bool isShowingAppOpenAd = false;
    // The last app-open load ended without an ad; cleared by the next request.
    bool appOpenLoadFailed = false;
    // Set by the boot while the loading runs: the launch ad loads early, but a return to the
    // foreground then shows nothing, so the boot's own attempt is the launch's first show.
    bool holdForegroundShows = false;
    int interstitalIdIndex = 0;
    int rewardIdIndex = 0;
    Ref<GameObject> CanvasGo;
    Ref<Text> DebugText;

    Event<> OnInterstitalAdOpeningEvent;
    Event<> OnInterstitalAdFailedToShowEvent;
    Event<> OnInterstitalAdClosedEvent;
    Event<> OnRewardAdOpeningEvent;
    Event<> OnRewardAdFailedToShowEvent;
    Event<> OnRewardAdClosedEvent;
    Event<const ImpressionData&> OnInterstitalUserPaidRewardEvent;
    Event<const ImpressionData&> OnRewardUserPaidRewardEvent;
    // Declared for completeness; nothing raises them.
    Event<> OnInterstitalAdLoadedEvent;
    Event<> OnInterstitalAdFailedToLoadEvent;
    Event<> OnRewardAdLoadedEvent;
    Event<> OnRewardAdFailedToLoadEvent;
    Event<> OnRewardUserEarnedRewardEvent;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void SetOpenAd(const std::string& openAdsId, int seconds);
    void RequestAndLoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();
    void OnAppStateChanged(DirectAppState state);

    // The other formats, for trying the SDK on a device.
    void RequestBannerAd(DirectAdPosition position);
    void DestroyBannerAd();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    bool IsInterstitialAdReady() const;
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    bool IsRewardedAdReady() const;
    void OpenAdInspector();

    // Writes the message to the log and, at the next engine update, on top of DebugText.
    void PrintStatus(const std::string& message);

private:
    void OnAppOpenAdLoad(std::shared_ptr<DirectAppOpenAd> ad, const DirectAdError* error);
    static std::string PaidStatus(const char* what, const DirectAdValue& value);
};
