/*
 * Keeps the advertisement switch in PlayerPrefs as 0 or 1; a missing key reads as on.
 */
#include "ui/UICheat.h"

#include "platform/engine/PlayerPrefs.h"

bool UICheat::IsEnableAds() { return PlayerPrefs::GetInt(kEnableAdsKey, 1) > 0; }

void UICheat::IsEnableAds(bool on) {
    PlayerPrefs::SetInt(kEnableAdsKey, on ? 1 : 0);
    PlayerPrefs::Save();
}
