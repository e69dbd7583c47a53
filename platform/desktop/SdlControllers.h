#pragma once
// The game controllers SDL has open: one list, read by the pad input (SdlGamepadInput) and the
// rumble (ControllerRumble). Controllers plugged in at start are opened here; the window loop
// hands SDL's device events over, so one plugged in or pulled out while the game runs is opened
// or closed once, for both.
#include <SDL.h>

#include <vector>

class SdlControllers {
public:
    // Starts SDL's game-controller subsystem; with no support the list stays empty.
    SdlControllers();
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    enum class Change { None, Added, Removed };
    // A device added or removed: opened or closed, and what that changed. Other events: None.
    Change HandleDeviceEvent(const SDL_Event& e);
    bool Owns(SDL_JoystickID id) const;
    const std::vector<SDL_GameController*>& open() const { return pads_; }
    int count() const { return static_cast<int>(pads_.size()); }

private:
    bool Open(int deviceIndex);
    bool Close(SDL_JoystickID id);

    bool subsystem_ = false;
    std::vector<SDL_GameController*> pads_;
};
