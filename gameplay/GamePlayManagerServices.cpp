// What the match controller asks of the audio, haptics and advertising services. Each is
// fire-and-forget; a missing service skips its part.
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
    // The advertising service is not in this build yet: go on as after a declined advertisement.
    if (then) then();
}

void GamePlayManager::BannerToTop() {}
