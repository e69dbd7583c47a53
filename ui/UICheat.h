#pragma once
// The testers' panel, opened by five quick taps on a hidden spot of the main menu. It asks for the
// access code (the build setting debug_access_code, compared exactly, never logged or shown), then
// offers two persistent switches, a reset of all stored data, a grant of every item and a reload
// of the configuration sheet.
//
// The switches are preferences read at every use: "UICheat_IsEnableAds" (default 1) gates every
// advertisement, "UICheat_IsEnableDebug" (default 0) shows the main menu's reload button; each is
// on while above 0.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

class UICheat : public Component {
public:
    static constexpr const char* kEnableAdsKey = "UICheat_IsEnableAds";
    static constexpr const char* kEnableDebugKey = "UICheat_IsEnableDebug";

    static bool IsEnableAds();
    // Stored and flushed at once.
    static void IsEnableAds(bool on);
    static bool IsEnableDebug();
    static void IsEnableDebug(bool on);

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
