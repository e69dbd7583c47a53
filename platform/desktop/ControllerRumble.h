#pragma once
// Haptics on the desktop: the rumble motors of a connected game controller. Controllers come and
// go while the game runs (SdlControllers, the list the pad input keeps open); with none attached,
// or none that can rumble, feedback does nothing at all.
#include "platform/sdk/haptics/Haptics.h"

class SdlControllers;

class ControllerRumble {
public:
    explicit ControllerRumble(const SdlControllers& controllers) : controllers_(controllers) {}

    // Rumbles the first controller that can; false when none did.
    bool Play(HapticRumble rumble);

private:
    const SdlControllers& controllers_;
};
