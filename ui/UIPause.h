#pragma once
// The pause overlay: while it is up, game time stands still (the ball, the cat and every game
// timer wait) and a dimmed card reads "Paused — tap to go on". Any tap or key goes on. The
// hold is tied to the panel being active, so closing the scene can never leave time stopped.
#include "platform/engine/Component.h"

class Transform;

class UIPause final : public Component {
public:
    static constexpr const char* kText = "Paused — tap to go on";

    void Show();
    void Hide();
    bool IsShowing() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int shownFrame_ = -1;  // the key or tap that paused must not also go on
};

// The overlay panel (inactive), drawn over the court and the HUD.
UIPause* BuildUIPause(Transform* canvas);
