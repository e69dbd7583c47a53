#include "ui/BackKey.h"

#include <string_view>

#include "platform/engine/ObjectQueries.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTree.h"
#include "ui/UICheat.h"
#include "ui/UIGameModeUnlocked.h"
#include "ui/MainMenu.h"
#include "ui/UILeaderboard.h"
#include "ui/UIPopup.h"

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
}  // namespace

bool BackKey::CloseTopPopup() {
    // Draw order: the last panel visited is the one the player sees on top; its close button is
    // the last of that name visited after it.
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
    if (!close) return CloseSettings();
    if (!EventSystem::AcceptsEvents(close)) return false;
    PointerEventData click;
    click.pointerPress = Ref<GameObject>(close);
    return EventSystem::Execute<IPointerClickHandler>(close, [&](IPointerClickHandler& h) { h.OnPointerClick(click); });
}
