/*
 * Keeps a list of open SDL game controllers and rumbles the first one that accepts the request.
 * The constructor opens those already attached, HandleEvent adds and removes them as device events
 * arrive, and the destructor closes the rest before it quits the subsystem. If the subsystem does
 * not start, the list stays empty: events are ignored and Play returns false.
 */
#include "platform/sdk/haptics/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Debug.h"

struct ControllerRumble::State {
    bool subsystem = false;
    std::vector<SDL_GameController*> pads;

    void Open(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) return;
        // Added events also arrive for controllers opened at start: keep each one once.
        if (std::find(pads.begin(), pads.end(), pad) != pads.end()) {
            SDL_GameControllerClose(pad);  // drops the extra reference
            return;
        }
        pads.push_back(pad);
    }
    // A removal event carries an instance id, not the device index an added event carries, so each
    // open pad is asked for its id. An id that was not opened here is ignored.
    void Close(SDL_JoystickID id) {
        auto it = std::find_if(pads.begin(), pads.end(), [id](SDL_GameController* p) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
        });
        if (it == pads.end()) return;
        SDL_GameControllerClose(*it);
        pads.erase(it);
    }
};

ControllerRumble::ControllerRumble() : state_(std::make_unique<State>()) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(fmt::format("[Haptics] no game controller support ({}): haptics are off", SDL_GetError()));
        return;
    }
    state_->subsystem = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) state_->Open(i);
}

ControllerRumble::~ControllerRumble() {
    for (SDL_GameController* pad : state_->pads) SDL_GameControllerClose(pad);
    if (state_->subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::HandleEvent(const SDL_Event& e) {
    if (!state_->subsystem) return;
    if (e.type == SDL_CONTROLLERDEVICEADDED) state_->Open(e.cdevice.which);
    else if (e.type == SDL_CONTROLLERDEVICEREMOVED) state_->Close(e.cdevice.which);
}

bool ControllerRumble::Play(HapticRumble rumble) {
    // Maps 0..1 to 0..65535: 0.5 gives 32767.5, rounded to 32768. Without the clamp, a strength
    // above 1 would not fit Uint16.
    const auto strength = static_cast<Uint16>(std::lround(std::clamp(rumble.strength, 0.f, 1.f) * 0xFFFF));
    const auto ms = static_cast<Uint32>(std::max(0.f, rumble.seconds) * 1000.f);
    for (SDL_GameController* pad : state_->pads)
        if (SDL_GameControllerHasRumble(pad) && SDL_GameControllerRumble(pad, strength, strength, ms) == 0) return true;
    return false;
}

int ControllerRumble::connectedCount() const { return static_cast<int>(state_->pads.size()); }
