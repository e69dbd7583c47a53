#pragma once
// Haptics on the desktop: the rumble motors of a connected game controller. Controllers come and
// go while the game runs (the window loop hands over SDL's device events); with none attached,
// or none that can rumble, feedback does nothing at all.
#include <memory>

#include "platform/sdk/haptics/Haptics.h"

union SDL_Event;

class ControllerRumble {
public:
    // Starts SDL's game-controller subsystem and opens what is attached already.
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Device added or removed; other events are ignored.
    void HandleEvent(const SDL_Event& e);
    // Rumbles the first controller that can; false when none did.
    bool Play(HapticRumble rumble);
    int connectedCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
