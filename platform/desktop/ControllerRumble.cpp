/*
 * Turns a rumble request into SDL's units, a 16-bit strength for both motors and whole
 * milliseconds, and stops at the first controller that accepts it.
 */
#include "platform/desktop/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/SdlControllers.h"

bool ControllerRumble::Play(HapticRumble rumble) {
    const auto strength = static_cast<Uint16>(std::lround(std::clamp(rumble.strength, 0.f, 1.f) * 0xFFFF));
    const auto ms = static_cast<Uint32>(std::max(0.f, rumble.seconds) * 1000.f);
    for (SDL_GameController* pad : controllers_.open())
        if (SDL_GameControllerHasRumble(pad) && SDL_GameControllerRumble(pad, strength, strength, ms) == 0) return true;
    return false;
}
