#pragma once
// What the home screen's parts share: the remote settings in force, the interstitial rule of
// its placements, haptics and starting a game on the match controller.
#include <functional>

#include "ads/AdCallbacks.h"
#include "platform/sdk/haptics/HapticType.h"

namespace MainMenuSupport {
void Haptic(HapticType type = HapticType::LightImpact);
// An interstitial "mainmenu" when the placement is on and enough games were played; `then`
// runs once either way (after the ad, or at once).
void Interstitial(bool placementOn, std::function<void()> then = {});
// The match controller's mode for the next start.
void SetGameMode(int mode);
// Sets the match controller's mode and starts a game.
void StartGame(int mode);
}  // namespace MainMenuSupport
