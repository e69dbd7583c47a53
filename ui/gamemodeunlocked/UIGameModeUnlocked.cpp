/*
 * Switches one popup between its locked and unlocked forms and keeps the caller's callback until a
 * button closes it; each Show replaces the callback stored before.
 */
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"

void UIGameModeUnlocked::Show(bool isUnlock, std::function<void()> onCallback) {
    OnCallback = std::move(onCallback);
    if (GameObject* play = PlayButton.Get()) play->SetActive(isUnlock);
    if (GameObject* text = UnlockText.Get()) text->SetActive(!isUnlock);
    for (const auto& button : CloseButtons)
        if (GameObject* b = button.Get()) b->SetActive(!isUnlock);
    OpenPopup();
}

void UIGameModeUnlocked::OnUnlockClicked() {
    ClosePopup([this] { RunStoredCallback(OnCallback); });
}
