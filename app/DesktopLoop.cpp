// The desktop window's loop: SDL events become pointer input (window points mapped through the
// letterbox into the 1080x1920 screen space), the hovering mouse, keys and the wheel, text for the
// selected input field, fullscreen switches and app background/foreground; then one engine frame,
// which draws and presents (vsync, frame cap).
#include <SDL.h>

#include "app/AppHooks.h"
#include "app/FrameStats.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/WindowRenderer.h"
#include "platform/sdk/haptics/ControllerRumble.h"
#include "platform/sdk/haptics/Haptics.h"
#include "platform/ui/EventSystem.h"

namespace {
constexpr int kDefaultFrameRate = 60;

struct Pointer {
    bool down = false;
    SDL_FingerID finger = 0;
    bool byTouch = false;
};

Vec2 MousePoint(const WindowRenderer& window, int x, int y) {
    return window.WindowToCanvas({static_cast<float>(x), static_cast<float>(y)});
}

// Keys the game reacts to; window keys (F1..F12) and modifiers alone are not "a key" for it.
bool GameKey(SDL_Keycode sym, KeyCode& out) {
    switch (sym) {
    case SDLK_ESCAPE: out = KeyCode::Escape; return true;
    case SDLK_p: out = KeyCode::P; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = KeyCode::Return; return true;
    case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
    case SDLK_SPACE: out = KeyCode::Space; return true;
    default: break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return false;
    if (sym == SDLK_LSHIFT || sym == SDLK_RSHIFT || sym == SDLK_LCTRL || sym == SDLK_RCTRL || sym == SDLK_LALT ||
        sym == SDLK_RALT || sym == SDLK_LGUI || sym == SDLK_RGUI || sym == SDLK_CAPSLOCK || sym == SDLK_NUMLOCKCLEAR)
        return false;
    out = KeyCode::Other;
    return true;
}

void HandleKey(const SDL_KeyboardEvent& k, WindowRenderer& window) {
    const SDL_Keycode sym = k.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (sym == SDLK_F11 || (enter && (k.keysym.mod & KMOD_ALT))) {
        if (!k.repeat) window.ToggleFullscreen();
        return;
    }
    if (sym == SDLK_F3) {
        if (!k.repeat) FrameStats::Get().ToggleOverlay();
        return;
    }
    // While an input field takes text, keys edit it and never reach the game.
    if (SDL_IsTextInputActive()) {
        if (sym == SDLK_BACKSPACE) EventSystem::SubmitKey(UiKey::Backspace);
        else if (enter) EventSystem::SubmitKey(UiKey::Return);
        else if (sym == SDLK_ESCAPE) EventSystem::SubmitKey(UiKey::Escape);
        return;
    }
    KeyCode key;
    if (!k.repeat && GameKey(sym, key)) Input::KeyDown(key);
}

void HandleWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
    // Minimised or hidden is the desktop's "sent to the background".
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: Application::SendToBackground(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: Application::BringToForeground(); break;
    case SDL_WINDOWEVENT_LEAVE: Input::PointerLeave(); break;
    default: break;
    }
}

void HandleEvent(const SDL_Event& e, WindowRenderer& window, Pointer& p, ControllerRumble& rumble, bool& quit) {
    switch (e.type) {
    case SDL_QUIT: quit = true; break;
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
        if (p.down) break;  // one finger only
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
    case SDL_TEXTINPUT: EventSystem::SubmitText(e.text.text); break;
    case SDL_KEYDOWN: HandleKey(e.key, window); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: rumble.HandleEvent(e); break;
    default: break;
    }
}

int RunDesktop(const AppOptions&) {
    RenderPipeline* pipeline = RenderPipeline::installed();
    auto* window = pipeline ? dynamic_cast<WindowRenderer*>(&pipeline->renderer()) : nullptr;
    if (!window) return 2;  // start-up has already said why
    EventSystem::onTextInputActive = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    SDL_StopTextInput();  // on until an input field asks for it
    Pointer pointer;
    // Haptics rumble a game controller when one is connected; otherwise they do nothing.
    ControllerRumble rumble;
    Haptics::SetRumbleHandler([&rumble](HapticType, HapticRumble r) { rumble.Play(r); });
    bool quit = false;
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e, *window, pointer, rumble, quit);
        const int fps = Application::targetFrameRate;
        window->SetTargetFrameRate(fps > 0 ? fps : kDefaultFrameRate);
        FrameStats::Get().RunFrame();
        if (Application::quitRequested()) quit = true;
    }
    Haptics::SetRumbleHandler(nullptr);
    EventSystem::onTextInputActive = nullptr;
    return 0;
}

[[maybe_unused]] const bool kRegistered = [] {
    AppHooks::Get().runDesktop = RunDesktop;
    return true;
}();
}  // namespace
