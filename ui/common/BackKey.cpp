#include "ui/common/BackKey.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "gameplay/RallyKeys.h"

#include "platform/engine/ObjectQueries.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/KeyFocus.h"
#include "platform/ui/UiTree.h"
#include "ui/cheat/UICheat.h"
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/leaderboard/UILeaderboard.h"
#include "ui/common/UIPopup.h"

namespace {
// What each panel calls its close button (the leaderboard's is named after its handler).
std::string_view CloseButtonOf(const GameObject& panel) {
    if (panel.GetComponent<UILeaderboard>()) return "UnlockButton";
    if (panel.GetComponent<UIGameModeUnlocked>()) return "CloseButtons0";
    return "CloseButton";
}

bool IsPanel(const GameObject& obj) {
    return obj.GetComponent<UIPopup>() || obj.GetComponent<UICheat>() || obj.GetComponent<HouseAdPanel>();
}

// The home screen's settings drop-down is no popup, but the back key folds it away all the same.
bool CloseSettings() {
    MainMenu* menu = FindFirstObjectOfType<MainMenu>();
    Toggle* gear = menu ? menu->SettingToogle.Get() : nullptr;
    if (!gear || !gear->isOn() || !EventSystem::AcceptsEvents(gear->gameObject())) return false;
    gear->SetIsOn(false);
    return true;
}

// Draw order: the last panel visited is the one the player sees on top; its close button is
// the last of that name visited after it.
GameObject* TopPopupClose() {
    GameObject* top = nullptr;
    GameObject* close = nullptr;
    UiTree::ForEach([&](const UiTree::Visit& v) {
        if (IsPanel(*v.object)) {
            top = v.object;
            close = nullptr;
        } else if (top && v.object->name == CloseButtonOf(*top) && v.object->transform()->IsChildOf(top->transform())) {
            close = v.object;
        }
    });
    return close;
}

// The keys' focus starts on a popup's (or an ad's) close button, else on PLAY.
GameObject* PrimaryButton(const std::vector<GameObject*>& buttons) {
    auto has = [&](GameObject* b) { return b && std::find(buttons.begin(), buttons.end(), b) != buttons.end(); };
    if (GameObject* close = TopPopupClose(); has(close)) return close;
    for (GameObject* b : buttons)
        if (b->name == "PlayButton") return b;
    return nullptr;
}

// The menus' keys, for every scene: a rally under way keeps its own.
[[maybe_unused]] const bool kMenuKeys = [] {
    KeyFocus::Hooks& h = KeyFocus::hooks();
    // On the pause card the ring goes between Resume and Home (any other key goes on, as ever).
    h.keysTaken = [] { return RallyKeys::IsRallyRunning() && !Time::IsHeld(TimeHold::PauseMenu); };
    h.primaryOf = PrimaryButton;
    h.back = [] {
        // Over a full-screen ad only the ad answers, once it may close: nothing under it folds away.
        if (HouseAdPanel* ad = HouseAdPanel::Current()) {
            if (ad->closeAllowed()) ad->Close();
            return;
        }
        BackKey::CloseTopPopup();
    };
    return true;
}();
}  // namespace

bool BackKey::CloseTopPopup() {
    GameObject* close = TopPopupClose();
    if (!close) return CloseSettings();
    if (!EventSystem::AcceptsEvents(close)) return false;
    PointerEventData click;
    click.pointerPress = Ref<GameObject>(close);
    return EventSystem::Execute<IPointerClickHandler>(close, [&](IPointerClickHandler& h) { h.OnPointerClick(click); });
}
