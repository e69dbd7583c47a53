/*
 * Shows the popup and checks the network on each update, closing by the same path as the button.
 * isShowing_ keeps the check running until the close is done; isHiding stops a second close from
 * starting meanwhile.
 */
#include "ui/nointernet/UINoInternet.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

void UINoInternet::Show(std::function<void()> onCloseCallback) {
    onCloseAction = std::move(onCloseCallback);
    isHiding = false;
    isShowing_ = true;
    OpenPopup();
}

void UINoInternet::OnCloseClicked() {
    if (isHiding) return;
    isHiding = true;
    // The popup may be gone when the close finishes, so the callback tests a Ref.
    Ref<UINoInternet> self(this);
    const bool closing = ClosePopup([self] {
        UINoInternet* popup = self.Get();
        if (!popup) return;
        popup->isShowing_ = false;
        RunStoredCallback(popup->onCloseAction);
    });
    // Already closed (never opened): nothing to animate, but the state must not stick.
    if (!closing) {
        isShowing_ = false;
        RunStoredCallback(onCloseAction);
    }
}

void UINoInternet::Update() {
    if (isShowing_ && Application::internetReachability() != NetworkReachability::NotReachable) OnCloseClicked();
}
