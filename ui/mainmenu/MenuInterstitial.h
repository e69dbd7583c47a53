#pragma once
// The home screen's interstitials: one "mainmenu" ad when its placement is on in the remote
// settings and the player has started enough games; `then` runs once either way (after the ad,
// or at once).
#include <functional>

void ShowMenuInterstitial(bool placementOn, std::function<void()> then = {});
