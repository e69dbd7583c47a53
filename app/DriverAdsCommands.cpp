// `ads KEY VALUE`: the ad stand-ins' behaviour (fill, latency, reward, revenue) and, for runs
// without the boot sequence or the screens, the requests they would make; the `ads` member of dump.
#include <cmath>

#include "ads/AdsMAXHelper.h"
#include "ads/AdsManager.h"
#include "ads/GoogleAdsManager.h"
#include "app/Driver.h"
#include "data/FirebaseConfig.h"
#include "platform/sdk/ads/AdStandIn.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/sdk/ads/MediationSdk.h"

namespace {
// Case-sensitive. Any other word, including the empty value of a command given without one, yields
// nullopt, so the caller can name its own key in the error.
std::optional<bool> OnOff(const std::string& v) {
    if (v == "on") return true;
    if (v == "off") return false;
    return std::nullopt;
}

// Returns the manager only once it is initialised. Otherwise it sets *error and returns null, so
// callers test the pointer and hand the text back as the command's result.
AdsManager* Policy(std::string* error) {
    AdsManager* ads = AdsManager::instance();
    if (!ads) *error = "no AdsManager in the scene";
    else if (!ads->isInit) *error = "ads are not initialised yet (ads init, or the boot sequence)";
    else return ads;
    return nullptr;
}

std::string Ads(DriverContext& ctx, const DriverArgs& a) {
    const std::string& key = a.args[0];
    // The second word is optional because `ads init` has none. A bare `ads fill` therefore reaches
    // OnOff with an empty value and gets the usage error.
    const std::string value = a.args.size() > 1 ? a.args[1] : std::string();
    // Held by reference, so the assignments below change the settings object itself rather than a
    // copy.
    AdStandIn::Behaviour& b = AdStandIn::behaviour();
    std::string error;
    if (key == "fill" || key == "reward") {
        auto on = OnOff(value);
        if (!on) return "ads " + key + " takes on or off, not \"" + value + "\"";
        (key == "fill" ? b.fill : b.reward) = *on;
        return {};
    }
    if (key == "latency" || key == "revenue") {
        auto n = a.Number(1, &error);
        if (!n) return error;
        // Both keys share one inclusive range: 0 and 3600 pass, -1 and 3600.5 are refused before
        // anything is stored.
        if (!std::isfinite(*n) || *n < 0 || *n > 3600) return "ads " + key + " out of range: " + value;
        (key == "latency" ? b.latency : b.revenue) = *n;
        return {};
    }
    if (key == "init") {
        // What the boot sequence does for ads, for runs without it.
        AdsManager* ads = AdsManager::instance();
        if (!ads) return "no AdsManager in the scene";
        // A default-constructed config, so the capping times, the open-ad switch and the unit id
        // used here are the initial values of the struct.
        const FirebaseConfig config;
        ads->Init(config.inter_ad_capping_time, config.unlock_now_capping_time);
        // The app-open part is optional: without a GoogleAdsManager, or with the switch off, the
        // command skips it and still succeeds.
        if (GoogleAdsManager* direct = GoogleAdsManager::instance(); direct && config.open_ad_on_off) {
            direct->Init();
            direct->SetOpenAd(config.open_ad_unit_id, config.open_ad_capping_time);
            direct->RequestAndLoadAppOpenAd();
        }
        ads->StartCount = true;
        return {};
    }
    if (key == "interstitial") {
        AdsManager* ads = Policy(&error);
        if (!ads) return error;
        // The value is captured by copy, so the callback can still print the placement if it runs
        // after this command has returned. ctx is captured by reference and has to outlive the
        // request.
        ads->ShowInterstitialAds(value, [&ctx, value](bool shown) {
            ctx.Print(Json{{"ad", "interstitial"}, {"placement", value}, {"success", shown}});
        });
        return {};
    }
    if (key == "rewarded") {
        AdsManager* ads = Policy(&error);
        if (!ads) return error;
        ads->ShowRewardVideoAds(value, [&ctx, value](bool rewarded, const std::string& why) {
            ctx.Print(Json{{"ad", "rewarded"}, {"placement", value}, {"success", rewarded}, {"error", why}});
        });
        return {};
    }
    if (key == "banner") {
        AdsManager* ads = Policy(&error);
        if (!ads) return error;
        // The argument answers "at the bottom?", so `top` passes false.
        if (value == "top" || value == "bottom") ads->UpdateBannerPosition(value == "bottom");
        else if (value == "off") ads->HideBannerAds();
        else return "ads banner takes top, bottom or off, not \"" + value + "\"";
        return {};
    }
    return "ads takes fill, latency, reward, revenue, init, interstitial, rewarded or banner, not \"" + key + "\"";
}

Json AdsSection() {
    HouseAdPanel* panel = HouseAdPanel::Current();
    auto banner = MediationSdk::BannerOnScreen();
    // The section is null only when all three are missing. A panel or a banner is reported even
    // with no AdsManager in the scene.
    if (!AdsManager::instance() && !panel && !banner) return nullptr;
    Json out = Json::object();
    out["showing"] = panel ? Json(HouseAdPanel::KindName(panel->kind())) : Json(nullptr);
    // Every position other than BottomCenter is reported as "top".
    out["banner"] = banner ? Json(*banner == MediationBannerPosition::BottomCenter ? "bottom" : "top") : Json(nullptr);
    return out;
}

[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("ads", {1, 2, Ads});
    Driver::RegisterDumpSection("ads", AdsSection);
    return true;
}();
}  // namespace
