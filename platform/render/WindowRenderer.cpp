#include "platform/render/WindowRenderer.h"

#include <SDL.h>

#include "platform/engine/Debug.h"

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
