#pragma once
// The desktop window: portrait, 540x960 points by default (smaller where that does not fit the
// display: FirstWindowSize.h), resizable, high-DPI aware (it draws
// at the drawable's full pixel size), a frame-rate cap. The 1080x1920 canvas is scaled to fit and
// centred; the screen around it fills a taller or wider window as far as Screen allows, and the
// rest of the window is black.
//
// Two ways to draw, chosen by what the machine has:
//   GPU      SDL's accelerated renderer (vsync), one texture per sprite level.
//   no GPU   software GL would rasterise every sprite on the CPU. Instead the frame is composed
//            by our own blitter (as off-screen) straight into the window's surface (shared
//            memory with the display) and sent to the display. The frame's draw calls are kept:
//            when they are the same as the last composed frame's, nothing is composed or sent
//            again (the window still shows it) unless the window came back into view; when
//            only some sprites or fills differ, only the area they cover, old and new, is
//            composed and sent.
// COURTSIDE_RENDERER=gpu|compositor forces one.
// Either way art decodes on worker threads, except for the first picture's: that one waits for
// its sprites, so the window opens on the whole loading screen. The sprites named as the first
// picture's art start decoding on their own threads before the window even opens, and the
// workers start on the rest only once that picture is up.
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/SpriteDecoder.h"
#include "platform/render/FrameLimiter.h"
#include "platform/render/SdlRenderer.h"

struct SDL_Window;
struct SDL_Texture;
union SDL_Event;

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
    // top-left) as a screen point (Input's space: canvas units, y up, origin at the bottom-left of
    // the screen, which is the canvas itself at 9:16). Points on the bars fall off the screen.
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    // Normalised touch coordinates (0..1 of the window) as a screen point.
    Vec2 TouchToCanvas(Vec2 normalized) const;

    void SetTargetFrameRate(int fps) override { limiter_.SetTargetFrameRate(fps); }
    const char* backendName() const override { return compositor_ ? "window-compositor" : "window"; }
    bool composing() const { return compositor_; }
    // Frames composed (drawn, on the page) so far (the rest were the same picture presented again).
    int composedFrames() const { return composed_; }
    // Every sprite asked for or preloaded has arrived from the decoders.
    bool artSettled() { return !attached() || atlas().settled(); }

    void SetClipRect(const Rect& canvasRect) override;
    void ResetClipRect() override;

protected:
    void DoBeginFrame(Color background) override;
    void DoDrawSprite(const SpriteDraw& d) override;
    void DoFillRect(const Rect& canvasRect, Color color) override;
    void DoDrawText(const TextDraw& d) override;
    void DoDrawTextRun(const TextRunDraw& d) override;
    void DoPresent() override;
    SDL_Surface* DirectTarget() override { return compositor_ ? frame_ : nullptr; }
    bool ReadPixels(PixelImage& out) override;

private:
    WindowRenderer() = default;
    bool StartCompositor();
    bool FitCompositor();  // the frame surface follows the window's size
    // Draws the list, all of it or only what falls within `area`.
    void Compose(const SDL_Rect* area);
    // Where the list differs from the one shown, when only sprites, fills and text moved or
    // changed (clips, the background or art arriving change the whole picture).
    bool ChangedArea(SDL_Rect& area);
    SDL_Rect PixelBounds(const DrawList::Command& c);
    bool NewPicture();
    // Draw calls are written down, not drawn: composing, and not replaying the list.
    // On the page the GPU path records too (skipsSameFrames_), to leave a frame undrawn.
    bool recording() const { return (compositor_ || skipsSameFrames_) && !replaying_; }
    void Pace();
    void ShownOnce();
    void AdoptFirstPictureArt();
    static int WatchWindow(void* self, SDL_Event* e);

    SDL_Window* window_ = nullptr;
    FrameLimiter limiter_;
    bool ownsVideo_ = false;

    bool compositor_ = false;
    // The page: a frame whose draw calls are those of the frame shown is not drawn, as the
    // compositor does, so the browser has nothing new to take from the canvas (with software GL
    // each drawn frame is read back from it). lastSkipped_: what the canvas holds is not the
    // picture (the browser cleared it after showing it).
    bool skipsSameFrames_ = false;
    bool lastSkipped_ = false;
    SDL_Point shownSize_{};
    SDL_Surface* windowSurface_ = nullptr;  // SDL's, for as long as the window keeps its size
    SDL_Surface* frame_ = nullptr;          // what the blitter composes into: the window's surface
    SDL_Surface* ownFrame_ = nullptr;       // or ours, copied to it, when its format is another
    bool shownStale_ = false;               // the window lost what it showed
    DrawList list_, shown_;
    bool replaying_ = false;
    bool stale_ = true;                  // compose the next frame whatever its list
    int composed_ = 0;
    bool shownOnce_ = false;
    std::vector<std::future<DecodedSprite>> firstArt_;  // decoding since Create
};
