/*
 * Holds the fixed names of the ad funnel steps as text constants, in three groups: inters,
 * rewarded and openad. Each constant's text equals its identifier and has no space or hyphen, so
 * cleaning a name for Firebase leaves it unchanged. Changing a text starts a new event name in the
 * reports.
 */
#pragma once
// Ad funnel events, sent by the ad policy and adapters with FIREBASE_APPSFLYER_FACEBOOK.

class AppsflyerEvent {
public:
    static constexpr const char* af_inters_call_show = "af_inters_call_show";
    static constexpr const char* af_inters_passed_capping_time = "af_inters_passed_capping_time";
    static constexpr const char* af_inters_available = "af_inters_available";
    static constexpr const char* af_inters_displayed = "af_inters_displayed";
    // This group has no capping step, unlike the other two, and adds a completed step after
    // displayed.
    static constexpr const char* af_rewarded_call_show = "af_rewarded_call_show";
    static constexpr const char* af_rewarded_available = "af_rewarded_available";
    static constexpr const char* af_rewarded_ad_displayed = "af_rewarded_ad_displayed";
    static constexpr const char* af_rewarded_ad_completed = "af_rewarded_ad_completed";
    static constexpr const char* af_openad_call_show = "af_openad_call_show";
    static constexpr const char* af_openad_passed_capping_time = "af_openad_passed_capping_time";
    static constexpr const char* af_openad_available = "af_openad_available";
    static constexpr const char* af_openad_displayed = "af_openad_displayed";
};
