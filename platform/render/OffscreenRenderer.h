#pragma once
// Draws into a surface in memory: no display, no video driver. Used by `--headless --render` for
// screenshots, and by the render tests and benchmark. Copies and fills are blended straight into
// the surface (SoftwareBlit).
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
    SDL_Surface* DirectTarget() override { return surface_; }

private:
    OffscreenRenderer() = default;
    SDL_Surface* surface_ = nullptr;
};
