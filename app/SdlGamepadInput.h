#pragma once
// Game controllers through SDL's game-controller API: plugged in at start or while the game
// runs, each is opened (and closed when it goes); its A, B, Start, D-pad and left stick feed the
// engine's input (Input::Pad*), as one pad however many are attached. The rumble has its own
// handles (ControllerRumble): SDL counts the opens, so each side closes only its own.
#include <memory>

union SDL_Event;

class SdlGamepadInput {
public:
    // Starts SDL's game-controller subsystem; with no support the game plays on without a pad.
    SdlGamepadInput();
    ~SdlGamepadInput();
    SdlGamepadInput(const SdlGamepadInput&) = delete;
    SdlGamepadInput& operator=(const SdlGamepadInput&) = delete;

    // A controller event (added, removed, button, axis): fed and true; any other event false.
    bool HandleEvent(const SDL_Event& e);
    int connectedCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
