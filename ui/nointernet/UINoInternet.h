#pragma once
// The no-network popup. It closes by itself as soon as the network is back (or by its close
// button), then calls the callback it was shown with, once per opening.
#include <functional>

#include "ui/common/UIPopup.h"

class GameObject;

class UINoInternet final : public UIPopup {
public:
    // (Root comes from UIPopup.)
    std::function<void()> onCloseAction;
    bool isHiding = false;

    bool IsShowing() const { return isShowing_; }

    void Show(std::function<void()> onCloseCallback);
    void OnCloseClicked();

    void Update() override;

private:
    bool isShowing_ = false;
};
