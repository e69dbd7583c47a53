#include "platform/render/WindowRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"

namespace {
// The game's own tile in the task bar and the window switcher; without the art, SDL's default.
void SetIcon(SDL_Window* window) {
    const std::string path = AssetPath("sprites/app_icon.png").string();
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        Debug::LogWarning(fmt::format("window: no icon ({})", IMG_GetError()));
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const RendererOptions& o) {
    std::unique_ptr<WindowRenderer> r(new WindowRenderer());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogError(fmt::format("window: no display ({})", SDL_GetError()));
            return nullptr;
        }
        r->ownsVideo_ = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const int w = o.width > 0 ? o.width : 540, h = o.height > 0 ? o.height : 960;
    r->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        Debug::LogError(fmt::format("window: cannot open ({})", SDL_GetError()));
        return nullptr;  // the destructor gives the video subsystem back
    }
    SDL_SetWindowMinimumSize(r->window_, 135, 240);
    SetIcon(r->window_);
    const Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* sdl = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!sdl) {
        Debug::LogWarning(fmt::format("window: no accelerated renderer ({}), drawing in software", SDL_GetError()));
        sdl = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        Debug::LogError(fmt::format("window: no renderer ({})", SDL_GetError()));
        return nullptr;
    }
    r->Attach(sdl, false);
    r->limiter_.SetTargetFrameRate(o.targetFrameRate);
    return r;
}

WindowRenderer::~WindowRenderer() {
    Detach();
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::ToggleFullscreen() {
    // Desktop fullscreen keeps the screen's mode: no flicker, and the letterbox does the rest.
    const bool full = isFullscreen();
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogWarning(fmt::format("window: cannot switch fullscreen ({})", SDL_GetError()));
}

bool WindowRenderer::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

Vec2 WindowRenderer::WindowToCanvas(Vec2 p) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 out = outputSize();
    // High-DPI: the drawable has more pixels than the window has points.
    const float kx = ww > 0 ? out.x / ww : 1, ky = wh > 0 ? out.y / wh : 1;
    const Rect v = canvasViewport();
    const float s = canvasScale();
    return {(p.x * kx - v.x) / s, kCanvasSize.y - (p.y * ky - v.y) / s};
}

Vec2 WindowRenderer::TouchToCanvas(Vec2 n) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return WindowToCanvas({n.x * ww, n.y * wh});
}

void WindowRenderer::DoPresent() {
    SDL_RenderPresent(sdlRenderer());
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency();
    const double wait = limiter_.WaitAfterFrame(now);
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}
