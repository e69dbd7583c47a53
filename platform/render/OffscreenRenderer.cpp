#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

#include "platform/engine/Debug.h"

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Debug::LogError(fmt::format("off-screen renderer: bad size {}x{}", width, height));
        return nullptr;
    }
    // XRGB: the frame is opaque, and SDL's fastest blending copies target it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        Debug::LogError(fmt::format("off-screen renderer: {}", SDL_GetError()));
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->surface_ = surface;
    r->Attach(sdl, true);
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    Detach();
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::DoPresent() {
    // Nothing to show: the surface is the frame. Run the queued draws so it is complete.
    SDL_RenderFlush(sdlRenderer());
}

