#pragma once
// The desktop window: portrait, 540x960 points by default, resizable, high-DPI aware (it draws
// at the drawable's full pixel size), vsync, and a frame-rate cap. The 1080x1920 canvas is
// scaled to fit and centred; the rest of the window is black.
#include "platform/render/FrameLimiter.h"
#include "platform/render/SdlRenderer.h"

struct SDL_Window;

class WindowRenderer final : public SdlRenderer {
public:
    // nullptr (with an error logged) when there is no display or no renderer.
    static std::unique_ptr<WindowRenderer> Create(const RendererOptions& options);
    ~WindowRenderer() override;

    SDL_Window* window() const { return window_; }
    // F11 / Alt+Enter: fullscreen on the window's display and back.
    void ToggleFullscreen();
    bool isFullscreen() const;
    // A point of the window in its own coordinates (SDL mouse and touch events: points, origin
    // top-left) as a canvas point (y up). Points on the bars fall outside 0..1080 x 0..1920.
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    // Normalised touch coordinates (0..1 of the window) as a canvas point.
    Vec2 TouchToCanvas(Vec2 normalized) const;

    void SetTargetFrameRate(int fps) override { limiter_.SetTargetFrameRate(fps); }
    const char* backendName() const override { return "window"; }

protected:
    void DoPresent() override;

private:
    WindowRenderer() = default;
    SDL_Window* window_ = nullptr;
    FrameLimiter limiter_;
    bool ownsVideo_ = false;
};
