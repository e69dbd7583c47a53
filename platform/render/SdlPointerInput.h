#pragma once
// Mouse, wheel and finger events from SDL as the game's one pointer; shared by the desktop window
// and the browser page, so both read a mouse and a finger the same way.
#include <SDL.h>

class WindowRenderer;

struct SdlPointer {
    bool down = false;
    SDL_FingerID finger = 0;
    bool byTouch = false;
};

// Feeds `e` to Input when it is a pointer event; false when it is not one.
bool HandlePointerEvent(const SDL_Event& e, const WindowRenderer& window, SdlPointer& p);
