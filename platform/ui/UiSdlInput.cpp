/*
 * Connects SDL keyboard events to the UI's selected object.
 */
#include "platform/ui/UiSdlInput.h"

#include <SDL.h>

#include "platform/ui/EventSystem.h"

void UiSdlInput::Install() {
    // SDL2 can have text input on once video starts, so it is turned off until a field asks for
    // it.
    SDL_StopTextInput();
    EventSystem::onTextInputActive = [](bool active) {
        if (active) SDL_StartTextInput();
        else SDL_StopTextInput();
    };
}

bool UiSdlInput::HandleEvent(const SDL_Event& event) {
    // With nothing selected, keys stay with the caller.
    if (!EventSystem::currentSelected()) return false;
    switch (event.type) {
    case SDL_TEXTINPUT: EventSystem::SubmitText(event.text.text); return true;
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE: EventSystem::SubmitKey(UiKey::Backspace); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: EventSystem::SubmitKey(UiKey::Return); return true;
        case SDLK_ESCAPE: EventSystem::SubmitKey(UiKey::Escape); return true;
        // Printable keys arrive separately as SDL_TEXTINPUT.
        default: return false;
        }
    default: return false;
    }
}
