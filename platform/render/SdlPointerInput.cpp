#include "platform/render/SdlPointerInput.h"

#include "platform/engine/Input.h"
#include "platform/render/WindowRenderer.h"

namespace {
Vec2 MousePoint(const WindowRenderer& window, int x, int y) {
    return window.WindowToCanvas({static_cast<float>(x), static_cast<float>(y)});
}
}  // namespace

bool HandlePointerEvent(const SDL_Event& e, const WindowRenderer& window, SdlPointer& p) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as synthetic mouse events: the finger events below cover them.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        Input::PointerHover(MousePoint(window, e.button.x, e.button.y));
        if (e.button.button != SDL_BUTTON_LEFT || p.down) break;
        p = {true, 0, false};
        Input::PointerDown(MousePoint(window, e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // The mouse is always somewhere: the racket may follow it without a button.
        Input::PointerHover(MousePoint(window, e.motion.x, e.motion.y));
        if (p.down && !p.byTouch) Input::PointerMove(MousePoint(window, e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !p.down || p.byTouch) break;
        p.down = false;
        Input::PointerUp();
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
        if (notches != 0) Input::Wheel(notches);
        break;
    }
    case SDL_FINGERDOWN:
        if (p.down) break;  // the first finger is the finger
        Input::PointerLeave();  // a finger plays by the finger's rules until the mouse moves again
        p = {true, e.tfinger.fingerId, true};
        Input::PointerDown(window.TouchToCanvas({e.tfinger.x, e.tfinger.y}));
        break;
    case SDL_FINGERMOTION:
        if (p.down && p.byTouch && e.tfinger.fingerId == p.finger)
            Input::PointerMove(window.TouchToCanvas({e.tfinger.x, e.tfinger.y}));
        break;
    case SDL_FINGERUP:
        if (!p.down || !p.byTouch || e.tfinger.fingerId != p.finger) break;
        p.down = false;
        Input::PointerUp();
        break;
    default: return false;
    }
    return true;
}
