/*
 * Passes control on to the continuation, through an interstitial when the placement, the games
 * played and an ads manager all allow it.
 */
#include "ui/mainmenu/MenuInterstitial.h"

#include <utility>

#include "ads/AdsManager.h"
#include "data/RemoteSettings.h"
#include "profile/UserDataService.h"

void ShowMenuInterstitial(bool placementOn, std::function<void()> then) {
    UserDataService* profile = UserDataService::instance();
    const int played = profile ? profile->UserPlayedCount() : 0;
    AdsManager* ads = AdsManager::instance();
    if (placementOn && played >= RemoteSettings::InForce().inter_ad_show_level && ads) {
        // The ad's result is ignored: the continuation runs whatever it reports.
        ads->ShowInterstitialAds("mainmenu", [then = std::move(then)](bool) {
            if (then) then();
        });
        return;
    }
    if (then) then();
}
