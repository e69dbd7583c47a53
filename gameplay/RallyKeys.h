#pragma once
// The rally's pause and the game's keys in the gameplay scene. Escape or P during a rally, or the
// HUD's pause button, puts up the pause card (which takes its own keys and taps to go on, and
// whose Home leaves the game); Escape anywhere else closes the popup on top. The window losing
// the keyboard (another window in front, the page's blur, or going to the background) pauses a
// rally under way too and saves the profile: the player may not come back soon. A full-screen ad
// takes every key while it is up (Escape closes it once it may close), and a rally under way when
// one comes up waits on the pause card after it, so neither the input that closes the ad nor the
// racket under the pointer plays on by itself. Keys only come from a desktop keyboard, the page
// or the driver.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class UIPause;
class Button;

class RallyKeys final : public Component {
public:
    Ref<UIPause> Pause;
    Ref<Button> PauseButton;  // on the HUD, shown while a game is played

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnPauseClicked();

    // A game is being played and nothing covers it (an ad, the pause itself).
    static bool IsRallyRunning();
    // The first touch has been made and the ball is in play: leaving now could lose a point.
    static bool IsRallyUnderWay();
};
