/*
 * Runs the debug panel: a code page that gives way to a page of switches and commands once the
 * code matches. Show resets the pages, fills in the switches and wires every control, so it has to
 * run on each opening; activating the object alone would skip all that. Which page is active is
 * the only record that the code was accepted, so reopening through Show asks for it again.
 */
#include "ui/cheat/UICheat.h"

#include "ads/AdsManager.h"
#include "boot/GameService.h"
#include "data/GameConfigManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Settings.h"
#include "profile/UserDataService.h"

namespace {
void SetShown(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}

// Clears every listener on the widget, not just this owner's, so one click runs one handler after
// any number of openings. Handlers added elsewhere are lost too. An unset reference is skipped.
template <class W, class F>
void OnClick(const Ref<W>& widget, UICheat* owner, F fn) {
    if (W* w = widget.Get()) {
        w->onClick.RemoveAllListeners();
        w->onClick.AddListener(owner, fn);
    }
}

template <class F>
void OnToggle(const Ref<Toggle>& widget, UICheat* owner, bool value, F fn) {
    if (Toggle* t = widget.Get()) {
        // Set silently, so opening the panel neither stores the switch again nor touches the
        // banner.
        t->SetIsOnWithoutNotify(value);
        t->onValueChanged.RemoveAllListeners();
        t->onValueChanged.AddListener(owner, fn);
    }
}
}  // namespace

bool UICheat::IsAccessCode(const std::string& text) {
    const std::string code = Settings::GetString("debug_access_code");
    return !code.empty() && text == code;
}

void UICheat::Show() {
    SetShown(PasswordGo, true);
    SetShown(ContentGo, false);
    if (InputField* input = PasswordInput.Get()) {
        input->SetTextWithoutNotify("");
        input->onEndEdit.RemoveAllListeners();
        // Ending the edit and pressing OK may both check the same entry; a repeat only sets the
        // same two pages again.
        input->onEndEdit.AddListener(this, [this](const std::string& text) { CheckAccess(text); });
    }
    OnClick(CloseButton, this, [this] { gameObject()->SetActive(false); });
    OnClick(PasswordOkButton, this, [this] {
        if (InputField* input = PasswordInput.Get()) CheckAccess(input->text());
    });
    OnToggle(EnableDebugToggle, this, IsEnableDebug(), [](bool on) { IsEnableDebug(on); });
    OnToggle(EnableAdsToggle, this, IsEnableAds(), [](bool on) {
        // Stored before the banner call, so code that reads the switch during that call sees the
        // new value.
        IsEnableAds(on);
        if (AdsManager* ads = AdsManager::instance()) {
            if (on) ads->ShowBannerAds();
            else ads->HideBannerAds();
        }
    });
    OnClick(ClearCacheButton, this, [this] { ClearCache(); });
    OnClick(UnlockAllButton, this, [this] { UnlockAll(); });
    OnClick(ReloadConfigButton, this, [this] { ReloadConfig(); });
    gameObject()->SetActive(true);
}

void UICheat::CheckAccess(const std::string& text) {
    // A wrong code changes nothing: no message, no retry limit.
    if (!IsAccessCode(text)) return;
    SetShown(PasswordGo, false);
    SetShown(ContentGo, true);
}

void UICheat::ClearCache() {
    // The profile, the settings, the rating schedule and these switches all go; the next start is
    // a fresh install.
    PlayerPrefs::DeleteAll();
    // The deletion has to be written out here, because the quit below does not save. A saving quit
    // could put the profile still in memory back into the emptied store.
    PlayerPrefs::Save();
    Debug::LogWarning("[UICheat] every stored preference deleted; quitting");
    Application::QuitWithoutSaving();
}

void UICheat::UnlockAll() {
    const ShopDataConfig* shop = GameConfigManager::CurrentShop();
    // Both are checked before the first grant, so a missing one leaves all three item lists
    // untouched.
    if (!shop || !UserDataService::Current()) {
        Debug::LogError("[UICheat] no catalogue or profile; nothing unlocked");
        return;
    }
    // Granted only: progression entries stay as they are, and the regular save cycle stores it.
    UserDataService* profile = UserDataService::instance();
    for (const auto& ball : shop->BallDatas) profile->UnlockBall(ball.Id);
    for (const auto& racket : shop->RacketDatas) profile->UnlockRacket(racket.Id);
    for (const auto& opponent : shop->OpponentDatas) profile->UnlockOpponent(opponent.Id);
}

void UICheat::ReloadConfig() {
    if (GameService* boot = GameService::instance()) boot->ShowAdsLoading();
    // Looks the service up again when it runs and captures nothing, so it does not depend on this
    // panel or on a pointer taken before the reload.
    auto hide = [] {
        if (GameService* boot = GameService::instance()) boot->HideAdsLoading();
    };
    if (GameConfigManager* config = GameConfigManager::instance()) config->GetUrlOnline(hide);
    else hide();
}
