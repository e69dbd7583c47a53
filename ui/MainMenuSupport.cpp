/*
 * Stateless helpers that look up the audio, profile, ads and match services at each call.
 * Interstitial puts an optional ad in front of a continuation, and StartGame sets the mode before
 * starting, so the match begins in it.
 */
#include "ui/MainMenuSupport.h"

#include "ads/AdsManager.h"
#include "audio/AudioController.h"
#include "data/RemoteSettings.h"
#include "gameplay/GamePlayManager.h"
#include "platform/engine/Debug.h"
#include "profile/UserDataService.h"

namespace MainMenuSupport {

void Haptic(HapticType type) {
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlayHaptic(type);
}

void Interstitial(bool placementOn, std::function<void()> then) {
    UserDataService* profile = UserDataService::instance();
    // Without a profile the count is 0, so a positive threshold holds the ad back.
    const int played = profile ? profile->UserPlayedCount() : 0;
    AdsManager* ads = AdsManager::instance();
    if (placementOn && played >= RemoteSettings::InForce().inter_ad_show_level && ads) {
        // The callback ignores the ad's result, so the continuation runs whether it was shown or
        // not.
        ads->ShowInterstitialAds("mainmenu", [then = std::move(then)](bool) {
            if (then) then();
        });
        return;
    }
    if (then) then();
}

// The number is cast unchecked, so callers must pass a valid GameMode value.
void SetGameMode(int mode) {
    if (GamePlayManager* game = GamePlayManager::Instance.Get()) game->CurGameMode = static_cast<GamePlayManager::GameMode>(mode);
}

void StartGame(int mode) {
    GamePlayManager* game = GamePlayManager::Instance.Get();
    if (!game) {
        Debug::LogError("[MainMenu] no match controller in the scene: the game cannot start");
        return;
    }
    game->CurGameMode = static_cast<GamePlayManager::GameMode>(mode);
    game->OnStartGame();
}

}  // namespace MainMenuSupport
