#pragma once
// The ranking-mode popup. Locked form (from the home screen's ranking button): how to unlock
// the mode and close buttons. Unlocked form (from the end-of-game screen): a play button that
// leads to the mode. Every button of it closes it the same way.
#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/common/UIPopup.h"

class UIGameModeUnlocked final : public UIPopup {
public:
    Ref<Text> TitleText;
    Ref<Image> ItemImage;
    Ref<GameObject> UnlockText;
    Ref<GameObject> PlayButton;
    std::vector<Ref<GameObject>> CloseButtons;
    std::function<void()> OnCallback;

    void Show(bool isUnlock, std::function<void()> onCallback);
    // The play button and every close button.
    void OnUnlockClicked();
};
