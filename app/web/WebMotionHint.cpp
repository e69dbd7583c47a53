// The page's prefers-reduced-motion, told once the game runs and again whenever the player's
// system setting changes: it decides the motion switch until the player sets it.
#include <emscripten.h>

#include "platform/engine/Motion.h"

extern "C" EMSCRIPTEN_KEEPALIVE void courtside_reduced_motion(int reduce) {
    Motion::SystemPrefersReduced(reduce != 0);
}
