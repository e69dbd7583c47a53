// What the match controller asks of the audio, haptics and advertising services. Each is
// fire-and-forget; a missing service skips its part.
#include "ads/AdsManager.h"
#include "audio/AudioController.h"
#include "gameplay/GamePlayManager.h"

void GamePlayManager::Haptic(bool medium) {
    if (AudioController* audio = AudioController::Instance.Get())
        audio->PlayHaptic(medium ? HapticType::MediumImpact : HapticType::LightImpact);
}

void GamePlayManager::Sound(const char* name) {
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlaySFX(name, 1.f, false, 0.f);
}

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
