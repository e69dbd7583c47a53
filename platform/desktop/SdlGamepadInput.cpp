/*
 * Translates SDL controller events into calls on Input, merging the attached controllers into one
 * pad. The pad counts as connected from the first controller to the last, so a second one is not
 * announced; pulling one out causes a brief disconnect that releases what was held. Button and
 * stick events are passed on only for controllers on the shared list.
 */
#include "platform/desktop/SdlGamepadInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/desktop/SdlControllers.h"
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

// The raw range is lopsided: -32768 / 32767 falls just below -1 and is clamped.
float AxisValue(Sint16 v) { return std::max(-1.f, static_cast<float>(v) / 32767.f); }
}  // namespace

SdlGamepadInput::SdlGamepadInput(SdlControllers& controllers) : controllers_(controllers) {
    // Controllers opened at start give no Added change later, because they are already on the
    // list, so they are announced here.
    if (controllers_.count() > 0) Input::PadConnected(true);
}

SdlGamepadInput::~SdlGamepadInput() {
    if (controllers_.count() > 0) Input::PadConnected(false);
}

bool SdlGamepadInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (controllers_.HandleDeviceEvent(e) == SdlControllers::Change::Added && controllers_.count() == 1)
            Input::PadConnected(true);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controllers_.HandleDeviceEvent(e) == SdlControllers::Change::Removed) {
            // The last one gone lets go of what it held; with another still there, a held button of
            // the one pulled out would stick, so let go of everything and carry on.
            Input::PadConnected(false);
            // The stick is remembered here, so it is zeroed too; otherwise the next event on one
            // axis would send the other's old value.
            stickX_ = stickY_ = 0;
            if (controllers_.count() > 0) Input::PadConnected(true);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto b = ButtonOf(e.cbutton.button); b && controllers_.Owns(e.cbutton.which)) {
            if (e.type == SDL_CONTROLLERBUTTONDOWN) Input::PadButtonDown(*b);
            else Input::PadButtonUp(*b);
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (!controllers_.Owns(e.caxis.which)) return true;
        // Each event carries one axis, while Input takes both, so the other keeps its last value.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = AxisValue(e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -AxisValue(e.caxis.value);
        else return true;
        Input::PadStick(Vec2{stickX_, stickY_});
        return true;
    default: return false;
    }
}

int SdlGamepadInput::connectedCount() const { return controllers_.count(); }
