#pragma once
// Stand-in for the ad mediation SDK: start-up with an initialised event; interstitial, rewarded
// and rewarded-interstitial formats that load (taking the stand-in's latency, failing with NoFill
// or NoNetwork), report ready, and show as the full-screen house ad; banner and medium-rectangle
// strips; paid-revenue notices; device class and the SDK configuration's country code.
//
// Events are raised from the main loop, never inside the call that caused them. One unit loads
// once at a time: a load asked for while one is in flight is counted and otherwise ignored, the
// one in flight answers.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

enum class MediationErrorCode {
    Unspecified,
    NoFill,
    NetworkError,
    NoNetwork,
    FullscreenAdNotReady,
    FullscreenAdAlreadyShowing,
};
// "NoFill", "NetworkError", …
const char* MediationErrorCodeName(MediationErrorCode code);

struct MediationErrorInfo {
    MediationErrorCode Code = MediationErrorCode::Unspecified;
    std::string Message;
};

struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "REWARDED_INTER", "BANNER", "MREC"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;  // what the show call passed, may be empty
    double Revenue = 0;     // US dollars
};

struct MediationReward {
    std::string Label;
    int Amount = 0;
};

struct MediationSdkConfiguration {
    std::string CountryCode;
};

enum class MediationBannerPosition { TopCenter, BottomCenter };

// The events of one full-screen format (all carry the ad unit identifier first).
struct MediationFullscreenEvents {
    Event<const std::string&, const MediationAdInfo&> OnAdLoadedEvent;
    Event<const std::string&, const MediationErrorInfo&> OnAdLoadFailedEvent;
    Event<const std::string&, const MediationAdInfo&> OnAdDisplayedEvent;
    Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> OnAdDisplayFailedEvent;
    Event<const std::string&, const MediationAdInfo&> OnAdHiddenEvent;
    Event<const std::string&, const MediationAdInfo&> OnAdClickedEvent;
    Event<const std::string&, const MediationAdInfo&> OnAdRevenuePaidEvent;
    Event<const std::string&, const MediationReward&, const MediationAdInfo&> OnAdReceivedRewardEvent;
    void Clear();
};

// The events of one view format (banner, medium rectangle).
struct MediationViewEvents {
    Event<const std::string&, const MediationAdInfo&> OnAdLoadedEvent;
    Event<const std::string&, const MediationErrorInfo&> OnAdLoadFailedEvent;
    Event<const std::string&, const MediationAdInfo&> OnAdClickedEvent;
    Event<const std::string&, const MediationAdInfo&> OnAdRevenuePaidEvent;
    void Clear();
};

class MediationSdk {
public:
    static Event<const MediationSdkConfiguration&>& OnSdkInitializedEvent();
    static MediationFullscreenEvents& Interstitial();
    static MediationFullscreenEvents& Rewarded();
    static MediationFullscreenEvents& RewardedInterstitial();
    static MediationViewEvents& Banner();
    static MediationViewEvents& MRec();

    static void SetSdkKey(const std::string& key);
    static void SetUserId(const std::string& userId);
    // Raises OnSdkInitializedEvent on the next frame (once, however often it is called).
    static void InitializeSdk();
    static bool IsInitialized();
    static MediationSdkConfiguration GetSdkConfiguration();
    static bool IsTablet();

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {});
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {});
    static void LoadRewardedInterstitialAd(const std::string& adUnitId);
    static bool IsRewardedInterstitialAdReady(const std::string& adUnitId);
    static void ShowRewardedInterstitialAd(const std::string& adUnitId, const std::string& placement = {});

    // Banners are created hidden and load at once; a shown banner appears once it has loaded.
    static void CreateBanner(const std::string& adUnitId, MediationBannerPosition position);
    static void SetBannerWidth(const std::string& adUnitId, float widthDp);
    static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void UpdateBannerPosition(const std::string& adUnitId, MediationBannerPosition position);
    static void DestroyBanner(const std::string& adUnitId);
    static void CreateMRec(const std::string& adUnitId, MediationBannerPosition position);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);

    // Stand-in inspection (tests and the automation driver).
    struct LoadCall {
        std::string adUnitId;
        double time;  // real time of the call
    };
    struct Calls {
        std::vector<LoadCall> loads;
        int showBanner = 0;
        int hideBanner = 0;
        int updateBannerPosition = 0;
        bool sdkKeySet = false;
        std::string userId;
    };
    static const Calls& calls();
    static int LoadCount(const std::string& adUnitId);
    // Where the banner of any unit is on screen (shown and loaded), if it is.
    static std::optional<MediationBannerPosition> BannerOnScreen();
    static float BannerWidth(const std::string& adUnitId);

    // Forgets every unit, view, event subscription and call record (tests, between runs).
    static void Reset();
};
