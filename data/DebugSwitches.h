#pragma once
// The testers' two persistent switches, set on the debug panel and read by the ad policy and the
// home screen. Preferences read at every use, so a change takes effect at the next read:
// "UICheat_IsEnableAds" (default 1) gates every advertisement, "UICheat_IsEnableDebug" (default 0)
// shows the home screen's reload button; each is on while above 0. A write is flushed at once.
class DebugSwitches {
public:
    static constexpr const char* kEnableAdsKey = "UICheat_IsEnableAds";
    static constexpr const char* kEnableDebugKey = "UICheat_IsEnableDebug";

    static bool IsEnableAds();
    static void IsEnableAds(bool on);
    static bool IsEnableDebug();
    static void IsEnableDebug(bool on);
};
