#pragma once
// The testers' panel, opened by five quick taps on a hidden spot of the main menu. It asks for the
// access code (the build setting debug_access_code, compared exactly, never logged or shown), then
// offers two persistent switches, a reset of all stored data, a grant of every item and a reload
// of the configuration sheet. The switches themselves live in data/DebugSwitches, below the ad
// policy that reads them.
#include <string>

#include "data/DebugSwitches.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

class UICheat : public Component {
public:
    static bool IsEnableAds() { return DebugSwitches::IsEnableAds(); }
    static void IsEnableAds(bool on) { DebugSwitches::IsEnableAds(on); }
    static bool IsEnableDebug() { return DebugSwitches::IsEnableDebug(); }
    static void IsEnableDebug(bool on) { DebugSwitches::IsEnableDebug(on); }

    // Wired in the scene.
    Ref<Button> CloseButton;
    Ref<GameObject> PasswordGo;  // the access-code page
    Ref<InputField> PasswordInput;
    Ref<Button> PasswordOkButton;
    Ref<GameObject> ContentGo;  // the page with the controls
    Ref<Toggle> EnableDebugToggle;
    Ref<Toggle> EnableAdsToggle;
    Ref<Button> ClearCacheButton;
    Ref<Button> UnlockAllButton;
    Ref<Button> ReloadConfigButton;

    // Opens the panel on its access-code page with an empty input. Every opening installs its
    // listeners afresh, so repeated openings never stack handlers.
    void Show();

    // Exactly the build's access code (an empty setting opens nothing).
    static bool IsAccessCode(const std::string& text);

private:
    void CheckAccess(const std::string& text);
    void ClearCache();
    void UnlockAll();
    void ReloadConfig();
};
