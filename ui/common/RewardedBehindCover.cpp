/*
 * Wraps the caller's callback in one that first hides the cover, then hands the wrapper to the ad
 * service or, without one, calls it directly.
 */
#include "ui/common/RewardedBehindCover.h"

#include <utility>

#include "ads/AdsManager.h"
#include "boot/GameService.h"
#include "platform/engine/Debug.h"

namespace {
void HideCover() {
    // Looked up again here and not captured, since the outcome may come long after the request.
    if (GameService* boot = GameService::instance()) boot->HideAdsLoading();
}
}  // namespace

void ShowRewardedBehindCover(const std::string& placement, RewardedCallback finished) {
    if (GameService* boot = GameService::instance()) boot->ShowAdsLoading();
    auto done = [finished = std::move(finished)](bool rewarded, const std::string& error) {
        HideCover();
        if (finished) finished(rewarded, error);
    };
    AdsManager* ads = AdsManager::instance();
    if (!ads) {
        Debug::LogWarning("[Ads] no ad service: no rewarded video for \"" + placement + "\"");
        // Here the callback runs before ShowRewardedBehindCover returns, so callers must have
        // their state ready beforehand.
        done(false, "NoAds");
        return;
    }
    ads->ShowRewardVideoAds(placement, std::move(done));
}
