#pragma once
// Game controllers through SDL's game-controller API: the open controllers (SdlControllers, the
// list the rumble reads too) feed their A, B, Start, D-pad and left stick to the engine's input
// (Input::Pad*), as one pad however many are attached.
union SDL_Event;
class SdlControllers;

class SdlGamepadInput {
public:
    explicit SdlGamepadInput(SdlControllers& controllers);
    ~SdlGamepadInput();
    SdlGamepadInput(const SdlGamepadInput&) = delete;
    SdlGamepadInput& operator=(const SdlGamepadInput&) = delete;

    // A controller event (added, removed, button, axis): fed and true; any other event false.
    // Devices added or removed are opened or closed in the shared list here.
    bool HandleEvent(const SDL_Event& e);
    int connectedCount() const;

private:
    SdlControllers& controllers_;
    float stickX_ = 0, stickY_ = 0;  // SDL's y grows downwards; ours grows up
};
