#pragma once
// Whether the game moves what only decorates: shakes, and the looping idle animations that tell
// the player nothing (the home screen's juggling cat, a pulsing badge or button). What the player
// plays with or reads (the ball, the rackets, a score that changes) always moves.
//
// The player's switch is stored as "EnableMotion" (1 on, 0 off) beside the sound and haptics
// switches and flushed at once. Until the player has chosen, the platform's wish decides: the
// browser's prefers-reduced-motion, told by the page; on the desktop, motion is on.
#include <string>

class Motion {
public:
    static inline const std::string ENABLE_MOTION = "EnableMotion";

    static bool Enabled();
    // The player's choice.
    static void Enabled(bool value);
    static bool Chosen();

    // The platform asks for less motion (the page's media query, and its changes).
    static void SystemPrefersReduced(bool value);
    static bool SystemPrefersReduced();
};
