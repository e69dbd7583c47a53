#pragma once
// Stand-in for the direct ad SDK (used without mediation): start-up with a completion, the
// application-state notifier (fed by the engine's focus events), running work on the next engine
// update, and the ad inspector. The ad formats are DirectAppOpenAd, DirectInterstitialAd,
// DirectRewardedAd (DirectFullscreenAd.h) and DirectBannerView.
#include <functional>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/sdk/ads/DirectAdTypes.h"

class DirectAdSdk {
public:
    // iOS switch: pause the application while a full-screen ad is up (recorded only).
    static void SetiOSAppPauseOnBackground(bool pause);
    // The completion runs once, on the next frame; later calls complete at once (next frame).
    static void Initialize(std::function<void()> onInitComplete);
    static bool IsInitialized();

    // Runs fn on the main loop at the next engine update.
    static void RunOnNextUpdate(std::function<void()> fn);

    // Background and foreground changes of the application (from the engine's focus events).
    // The subscription ends with its owner or with UnsubscribeAppState.
    static void SubscribeAppState(const Object* owner, std::function<void(DirectAppState)> handler);
    static void UnsubscribeAppState(const Object* owner);

    // The stand-in's inspector has nothing to show: it closes at once without an error.
    static void OpenAdInspector(std::function<void(const DirectAdError*)> onClosed);

    // Stand-in inspection (tests).
    struct Calls {
        std::vector<std::string> loads;  // ad unit identifiers, in order
        bool pauseOnBackground = false;
        int initialize = 0;
    };
    static Calls& calls();
    static void Reset();
};
