/*
 * Keeps the list of open SDL game controllers in step with what is plugged in. The constructor
 * opens those present at start, device events add and remove later ones, and the destructor closes
 * the rest before it lets go of the subsystem. When the subsystem did not start, the list stays
 * empty and device events change nothing.
 */
#include "platform/desktop/SdlControllers.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace {
// The instance id stays with a controller while it is connected; device indexes shift as others
// come and go.
SDL_JoystickID IdOf(SDL_GameController* pad) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)); }
}  // namespace

SdlControllers::SdlControllers() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(
            fmt::format("[Pad] no game controller support ({}): keys and the pointer only, no rumble", SDL_GetError()));
        return;
    }
    subsystem_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

SdlControllers::~SdlControllers() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlControllers::Change SdlControllers::HandleDeviceEvent(const SDL_Event& e) {
    if (!subsystem_) return Change::None;
    // SDL fills which with a device index for an added controller but with an instance id for a
    // removed one, hence the different lookups.
    if (e.type == SDL_CONTROLLERDEVICEADDED) return Open(e.cdevice.which) ? Change::Added : Change::None;
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) return Close(e.cdevice.which) ? Change::Removed : Change::None;
    return Change::None;
}

bool SdlControllers::Owns(SDL_JoystickID id) const {
    return std::any_of(pads_.begin(), pads_.end(), [id](SDL_GameController* p) { return IdOf(p) == id; });
}

bool SdlControllers::Open(int deviceIndex) {
    // Joysticks SDL has no controller mapping for are left out.
    if (!SDL_IsGameController(deviceIndex)) return false;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Debug::LogWarning(fmt::format("[Pad] cannot open controller {}: {}", deviceIndex, SDL_GetError()));
        return false;
    }
    // Added events also arrive for controllers opened at start: keep each one once.
    if (std::find(pads_.begin(), pads_.end(), pad) != pads_.end()) {
        SDL_GameControllerClose(pad);  // drops the extra reference
        return false;
    }
    pads_.push_back(pad);
    return true;
}

bool SdlControllers::Close(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](SDL_GameController* p) { return IdOf(p) == id; });
    if (it == pads_.end()) return false;
    SDL_GameControllerClose(*it);
    pads_.erase(it);
    return true;
}
