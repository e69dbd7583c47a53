#pragma once
// The pause overlay: while it is up, game time stands still (the ball, the cat and every game
// timer wait) and a dimmed card reads "Paused — tap to go on". Any tap or key goes on, except
// one made while a full-screen ad is up or in the frame an ad closed: that input is the ad's
// (its close button, Escape), and the card stays for the player's next one. The hold is tied to
// the panel being active, so closing the scene can never leave time stopped.
#include "platform/engine/Component.h"

class Transform;

class UIPause final : public Component {
public:
    static constexpr const char* kText = "Paused — tap to go on";

    void Show();
    void Hide();
    bool IsShowing() const;
    // Taken away by a key or tap of this frame (so that key is not read again as a pause).
    bool WentOnThisFrame() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int shownFrame_ = -1;  // the key or tap that paused must not also go on
    int wentOnFrame_ = -1;
};

// The overlay panel (inactive), drawn over the court and the HUD.
UIPause* BuildUIPause(Transform* canvas);
