// What the match controller asks of the audio service: effects and haptics of the rally.
// Fire-and-forget; without an audio controller there is none.
#include "audio/AudioController.h"
#include "gameplay/GamePlayManager.h"

void GamePlayManager::Haptic(bool medium) {
    AudioController::Haptic(medium ? HapticType::MediumImpact : HapticType::LightImpact);
}

void GamePlayManager::Sound(const char* name) {
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlaySFX(name, 1.f, false, 0.f);
}
