/*
 * Getters go to PlayerPrefs on each call and setters share SetFlag, so no copy is held here.
 */
#include "data/DebugSwitches.h"

#include "platform/engine/PlayerPrefs.h"

namespace {
void SetFlag(const char* key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
    // Without this flush, a crash soon after could lose the switch.
    PlayerPrefs::Save();
}
}  // namespace

bool DebugSwitches::IsEnableAds() { return PlayerPrefs::GetInt(kEnableAdsKey, 1) > 0; }
void DebugSwitches::IsEnableAds(bool on) { SetFlag(kEnableAdsKey, on); }
bool DebugSwitches::IsEnableDebug() { return PlayerPrefs::GetInt(kEnableDebugKey, 0) > 0; }
void DebugSwitches::IsEnableDebug(bool on) { SetFlag(kEnableDebugKey, on); }
