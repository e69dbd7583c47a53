#pragma once
// The game's keys in the gameplay scene: Escape or P during a rally pauses it; Escape anywhere
// else closes the popup on top. Keys only come from a desktop keyboard (or the driver).
#include "platform/engine/Component.h"

class UIPause;

class RallyKeys final : public Component {
public:
    Ref<UIPause> Pause;

    void Update() override;

    // A game is being played and nothing covers it (an ad, the pause itself).
    static bool IsRallyRunning();
};
