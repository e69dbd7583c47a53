#pragma once
// The testers' panel. For now only its persistent advertising switch, read by the ad policy at
// every request: the preference "UICheat_IsEnableAds" (default 1), on while above 0.
#include "platform/engine/Component.h"

class UICheat : public Component {
public:
    static constexpr const char* kEnableAdsKey = "UICheat_IsEnableAds";

    static bool IsEnableAds();
    // Stored and flushed at once.
    static void IsEnableAds(bool on);
};
