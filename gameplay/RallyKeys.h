#pragma once
// The rally's pause and the game's keys in the gameplay scene. Escape or P during a rally puts
// up the pause card (which takes its own keys and taps to go on); Escape anywhere else closes
// the popup on top. A full-screen ad takes every key while it is up (Escape closes it once it
// may close), and a rally under way when one comes up waits on the pause card after it, so
// neither the input that closes the ad nor the racket under the pointer plays on by itself.
// Keys only come from a desktop keyboard, the page or the driver.
#include "platform/engine/Component.h"

class UIPause;

class RallyKeys final : public Component {
public:
    Ref<UIPause> Pause;

    void Update() override;

    // A game is being played and nothing covers it (an ad, the pause itself).
    static bool IsRallyRunning();
    // The first touch has been made and the ball is in play: leaving now could lose a point.
    static bool IsRallyUnderWay();
};
