#pragma once
// The pause overlay: while it is up, game time stands still (the ball, the cat and every game
// timer wait) over a dimmed card with two buttons. Resume goes on, and so does any other tap
// (on the card or the dimmer) or any key; Home leaves the game, which then ends as a missed ball
// would end it (OnHome, set by the rally). Input made while a full-screen ad is up or in the
// frame an ad closed is the ad's (its close button, Escape), and the card stays for the player's
// next one. The hold is tied to the panel being active, so closing the scene can never leave
// time stopped.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class Button;

class UIPause final : public Component {
public:
    static constexpr const char* kText = "PAUSED";

    Ref<Button> ResumeButton;
    Ref<Button> HomeButton;
    std::function<void()> OnHome;

    void Show();
    void Hide();
    bool IsShowing() const;
    // Taken away by a key or tap of this frame (so that key is not read again as a pause).
    bool WentOnThisFrame() const;

    void OnResumeClicked();
    void OnHomeClicked();
    // A tap that is on neither button.
    void OnBackdropClicked();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void GoOn();
    int shownFrame_ = -1;  // the key or tap that paused must not also go on
    int wentOnFrame_ = -1;
};
