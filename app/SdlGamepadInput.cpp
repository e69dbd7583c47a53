/*
 * Feeds SDL controller events to the engine as one pad. Device events open and close handles in a
 * shared list, and button and axis events count only when they come from a controller in that
 * list. Presses pass straight through, while the two stick axes are gathered into one vector that
 * is sent whole. Device events act only if the constructor managed to start the subsystem.
 */
#include "app/SdlGamepadInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"

namespace {
std::optional<PadButton> ButtonOf(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    default: return std::nullopt;
    }
}

// Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp holds it at -1, and
// 32767 gives exactly 1.
float AxisValue(Sint16 v) { return std::max(-1.f, static_cast<float>(v) / 32767.f); }
}  // namespace

struct SdlGamepadInput::State {
    bool subsystem = false;
    std::vector<SDL_GameController*> pads;
    // Each axis event carries one axis, so the other's last value is kept here. All controllers
    // share it.
    Vec2 stick;  // SDL's y grows downwards; ours grows up

    bool Owns(SDL_JoystickID id) const {
        return std::any_of(pads.begin(), pads.end(), [id](SDL_GameController* p) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
        });
    }
    void Open(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) {
            Debug::LogWarning(fmt::format("[Pad] cannot open controller {}: {}", deviceIndex, SDL_GetError()));
            return;
        }
        // Added events also arrive for controllers opened at start: keep each one once.
        if (std::find(pads.begin(), pads.end(), pad) != pads.end()) {
            // SDL hands back the same pointer for a controller already open and counts the open,
            // so this close only returns the extra count; the listed handle stays valid.
            SDL_GameControllerClose(pad);
            return;
        }
        pads.push_back(pad);
        if (pads.size() == 1) Input::PadConnected(true);
    }
    void Close(SDL_JoystickID id) {
        auto it = std::find_if(pads.begin(), pads.end(), [id](SDL_GameController* p) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
        });
        // A controller that was never opened here must not release what the others hold.
        if (it == pads.end()) return;
        SDL_GameControllerClose(*it);
        pads.erase(it);
        // The last one gone lets go of what it held; with another still there, a held button of
        // the one pulled out would stick, so let go of everything and carry on.
        Input::PadConnected(false);
        // Without this, the next event for one axis would send the removed controller's last value
        // for the other.
        stick = {};
        if (!pads.empty()) Input::PadConnected(true);
    }
};

SdlGamepadInput::SdlGamepadInput() : state_(std::make_unique<State>()) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(fmt::format("[Pad] no game controller support ({}): keys and the pointer only", SDL_GetError()));
        return;
    }
    state_->subsystem = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) state_->Open(i);
}

// Handles are closed while the subsystem still runs, and it is quit only if its start succeeded,
// which keeps SDL's count balanced.
SdlGamepadInput::~SdlGamepadInput() {
    for (SDL_GameController* pad : state_->pads) SDL_GameControllerClose(pad);
    if (!state_->pads.empty()) Input::PadConnected(false);
    if (state_->subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepadInput::HandleEvent(const SDL_Event& e) {
    State& s = *state_;
    switch (e.type) {
    // Here `which` is a device index, as Open needs; in the removed, button and axis events it is
    // an instance ID.
    case SDL_CONTROLLERDEVICEADDED:
        if (s.subsystem) s.Open(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (s.subsystem) s.Close(e.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto b = ButtonOf(e.cbutton.button); b && s.Owns(e.cbutton.which)) {
            if (e.type == SDL_CONTROLLERBUTTONDOWN) Input::PadButtonDown(*b);
            else Input::PadButtonUp(*b);
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (!s.Owns(e.caxis.which)) return true;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) s.stick.x = AxisValue(e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) s.stick.y = -AxisValue(e.caxis.value);
        else return true;
        Input::PadStick(s.stick);
        return true;
    default: return false;
    }
}

int SdlGamepadInput::connectedCount() const { return static_cast<int>(state_->pads.size()); }
