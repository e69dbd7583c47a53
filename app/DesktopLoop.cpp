// The desktop window's loop: SDL events become pointer input (window points mapped through the
// letterbox into the 1080x1920 screen space), text for the selected input field and app
// background/foreground; then one engine frame, which draws and presents (vsync, frame cap).
#include <SDL.h>

#include "app/AppHooks.h"
#include "app/FrameStats.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/WindowRenderer.h"
#include "platform/sdk/haptics/Haptics.h"
#include "platform/ui/EventSystem.h"

namespace {
constexpr int kDefaultFrameRate = 60;

struct Pointer {
    bool down = false;
    SDL_FingerID finger = 0;
    bool byTouch = false;
};

void HandleEvent(const SDL_Event& e, WindowRenderer& window, Pointer& p, bool& quit) {
    switch (e.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as synthetic mouse events: the finger events below cover them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || p.down) break;
        p = {true, 0, false};
        Input::PointerDown(window.WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !p.down || p.byTouch) break;
        Input::PointerMove(window.WindowToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !p.down || p.byTouch) break;
        p.down = false;
        Input::PointerUp();
        break;
    case SDL_FINGERDOWN:
        if (p.down) break;  // one finger only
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
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) EventSystem::SubmitKey(UiKey::Backspace);
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) EventSystem::SubmitKey(UiKey::Return);
        else if (e.key.keysym.sym == SDLK_ESCAPE) EventSystem::SubmitKey(UiKey::Escape);
        else if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) FrameStats::Get().ToggleOverlay();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SendToBackground();
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::BringToForeground();
        break;
    default: break;
    }
}

// Haptic feedback on the desktop: the window shakes sideways by a few pixels for a moment.
struct WindowNudge {
    SDL_Window* window = nullptr;
    int homeX = 0, homeY = 0;
    int pixels = 0;
    Uint32 endsAt = 0;

    void Start(HapticNudge nudge) {
        if (!window) return;
        if (!endsAt) SDL_GetWindowPosition(window, &homeX, &homeY);
        pixels = nudge.pixels;
        endsAt = SDL_GetTicks() + static_cast<Uint32>(nudge.seconds * 1000.f);
    }
    void Step() {
        if (!endsAt) return;
        const Uint32 now = SDL_GetTicks();
        if (now >= endsAt) {
            SDL_SetWindowPosition(window, homeX, homeY);
            endsAt = 0;
            return;
        }
        const int offset = ((now / 16) % 2 == 0) ? pixels : -pixels;
        SDL_SetWindowPosition(window, homeX + offset, homeY);
    }
};

int RunDesktop(const AppOptions&) {
    RenderPipeline* pipeline = RenderPipeline::installed();
    auto* window = pipeline ? dynamic_cast<WindowRenderer*>(&pipeline->renderer()) : nullptr;
    if (!window) return 2;  // start-up has already said why
    EventSystem::onTextInputActive = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    SDL_StopTextInput();  // on until an input field asks for it
    Pointer pointer;
    WindowNudge nudge{window->window()};
    Haptics::SetNudgeHandler([&nudge](HapticType, HapticNudge n) { nudge.Start(n); });
    bool quit = false;
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e, *window, pointer, quit);
        const int fps = Application::targetFrameRate;
        window->SetTargetFrameRate(fps > 0 ? fps : kDefaultFrameRate);
        FrameStats::Get().RunFrame();
        nudge.Step();
        if (Application::quitRequested()) quit = true;
    }
    nudge.endsAt = 1;
    nudge.Step();  // put the window back where it was
    Haptics::SetNudgeHandler(nullptr);
    EventSystem::onTextInputActive = nullptr;
    return 0;
}

[[maybe_unused]] const bool kRegistered = [] {
    AppHooks::Get().runDesktop = RunDesktop;
    return true;
}();
}  // namespace
