// The desktop window's loop: SDL events become pointer input (window points mapped through the
// letterbox into the 1080x1920 screen space), the hovering mouse, keys and the wheel, text for the
// selected input field, fullscreen switches and app background/foreground; then one engine frame,
// which draws and presents (vsync, frame cap).
#include <SDL.h>

#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/ControllerRumble.h"
#include "platform/desktop/SdlControllers.h"
#include "platform/desktop/SdlGamepadInput.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/WindowRenderer.h"
#include "platform/sdk/haptics/Haptics.h"
#include "platform/ui/EventSystem.h"
#include "platform/render/SdlKeyInput.h"
#include "platform/render/SdlPointerInput.h"

namespace {
constexpr int kDefaultFrameRate = 60;

void HandleKey(const SDL_KeyboardEvent& k, WindowRenderer& window, const DesktopFrame& frame) {
    const SDL_Keycode sym = k.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (sym == SDLK_F11 || (enter && (k.keysym.mod & KMOD_ALT))) {
        if (!k.repeat) window.ToggleFullscreen();
        return;
    }
    if (sym == SDLK_F3) {
        if (!k.repeat && frame.toggleStats) frame.toggleStats();
        return;
    }
    // While an input field takes text, keys edit it and never reach the game.
    if (SDL_IsTextInputActive()) SubmitTextFieldKey(sym);
    else SubmitGameKey(k);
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
    // Another window in front: the rally waits on the pause card until the player goes on.
    case SDL_WINDOWEVENT_FOCUS_LOST: Application::SetFocused(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
    default: break;
    }
}

void HandleEvent(const SDL_Event& e, WindowRenderer& window, SdlPointer& p, SdlGamepadInput& pads,
                 const DesktopFrame& frame, bool& quit) {
    if (HandlePointerEvent(e, window, p)) return;
    if (pads.HandleEvent(e)) return;  // its buttons and stick; plugging in and out, for the rumble too
    switch (e.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_TEXTINPUT: EventSystem::SubmitText(e.text.text); break;
    case SDL_KEYDOWN: HandleKey(e.key, window, frame); break;
    case SDL_KEYUP: SubmitGameKeyUp(e.key); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
    default: break;
    }
}
}  // namespace

int RunDesktopLoop(const DesktopFrame& frame) {
    RenderPipeline* pipeline = RenderPipeline::installed();
    auto* window = pipeline ? dynamic_cast<WindowRenderer*>(&pipeline->renderer()) : nullptr;
    if (!window) return 2;  // start-up has already said why
    EventSystem::onTextInputActive = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    SDL_StopTextInput();  // on until an input field asks for it
    SdlPointer pointer;
    // Haptics rumble a game controller when one is connected; otherwise they do nothing.
    SdlControllers controllers;
    SdlGamepadInput pads(controllers);
    ControllerRumble rumble(controllers);
    Haptics::SetRumbleHandler([&rumble](HapticType, HapticRumble r) { rumble.Play(r); });
    bool quit = false;
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e, *window, pointer, pads, frame, quit);
        const int fps = Application::targetFrameRate;
        window->SetTargetFrameRate(fps > 0 ? fps : kDefaultFrameRate);
        frame.run();
        if (Application::quitRequested()) quit = true;
    }
    Haptics::SetRumbleHandler(nullptr);
    EventSystem::onTextInputActive = nullptr;
    return 0;
}
