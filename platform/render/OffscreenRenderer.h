#pragma once
// Draws into a surface in memory: no display, no video driver. Used by `--headless --render` for
// screenshots, and by the render tests and benchmark. Axis-aligned copies and fills are blended
// straight into the surface (SoftwareBlit); turned and mirrored copies go through SDL's software
// renderer, flushed in between so the order of draws holds.
#include "platform/render/SdlRenderer.h"

struct SDL_Surface;

class OffscreenRenderer final : public SdlRenderer {
public:
    // nullptr (with an error logged) when the surface cannot be made.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height);
    ~OffscreenRenderer() override;

    SDL_Surface* surface() const { return surface_; }
    const char* backendName() const override { return "offscreen"; }

protected:
    void DoPresent() override;
    bool DirectCopy(const SDL_Surface* src, const SDL_Rect& srcRect, const SDL_Rect& dst, const SDL_Rect& clip,
                    uint32_t modulation, bool blend) override;
    bool DirectFill(const SDL_Rect& rect, const SDL_Rect& clip, uint32_t rgba) override;

private:
    OffscreenRenderer() = default;
    SDL_Surface* surface_ = nullptr;
};
