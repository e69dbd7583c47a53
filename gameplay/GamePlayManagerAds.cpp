// What the match controller asks of the advertising service: the end-of-game interstitial and
// the banner's place. Fire-and-forget; without an ad service the game goes on at once.
#include "ads/AdsManager.h"
#include "gameplay/GamePlayManager.h"

void GamePlayManager::ShowInterstitial(std::function<void()> then) {
    AdsManager* ads = AdsManager::instance();
    if (!ads) {
        if (then) then();
        return;
    }
    // Whatever the outcome, the game goes on.
    ads->ShowInterstitialAds("endgame", [then = std::move(then)](bool) {
        if (then) then();
    });
}

void GamePlayManager::BannerToTop() {
    if (AdsManager* ads = AdsManager::instance()) ads->UpdateBannerPosition(false);
}
