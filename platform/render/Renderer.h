#pragma once
// What the game draws with. Every coordinate is in canvas units of the 1080x1920 portrait canvas,
// origin bottom-left, y up: the UI canvas's space (Input's screen points are the same units from
// the screen's own corner: Canvas::ScreenToCanvas).
// Each backend maps the canvas onto its output (uniform scale, centred). The screen around it is
// drawn too, as far as the output's shape allows (Screen::PointsFor: canvas points below 0 or
// beyond 1080x1920 on a tall or wide output); black bars fill only what lies beyond.
//
// Backends: WindowRenderer (SDL window), OffscreenRenderer (SDL software renderer on a surface,
// no display needed) and NullRenderer (counts calls). Create one with CreateRenderer().
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextLayout.h"

// A textured quad. An empty sprite name draws a plain rectangle of `color`; an unknown name
// draws magenta (and logs once per name).
struct SpriteDraw {
    std::string_view sprite;
    Vec2 center;                  // canvas point of the quad's centre
    Vec2 size;                    // canvas units
    float rotation = 0;           // degrees, counter-clockwise about the centre
    bool flipX = false;
    bool flipY = false;
    Rect uv{0, 0, 1, 1};          // part of the sprite, fractions, origin top-left
    Color color = Color::white(); // multiplied in; alpha fades
    // 9-slice: corners keep their size (border pixels x borderScale canvas units), edges stretch
    // one way, the centre both. Borders all zero take the sprite's manifest entry.
    bool sliced = false;
    SliceBorders border;
    float borderScale = 1;
};

// One single-colour run of text with its top-left corner at `origin` (what the UI hands over
// after its own layout).
struct TextRunDraw {
    std::string_view text;
    FontStyle style = FontStyle::Regular;
    int fontSize = 48;            // canvas units
    Vec2 origin;                  // canvas point of the run's top-left corner
    Vec2 scale{1, 1};             // of the run about its origin
    float rotation = 0;           // degrees, counter-clockwise about the origin
    Color color = Color::white();
};

struct RenderStats {
    int frames = 0;
    int sprites = 0;
    int fills = 0;
    int texts = 0;
};

// Pixels read back from the output, rows top to bottom, 0xRRGGBBAA.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class Renderer {
public:
    static constexpr Vec2 kCanvasSize{1080, 1920};

    virtual ~Renderer() = default;

    // Output size in pixels (the window's drawable size, the surface size).
    virtual Vec2 outputSize() const = 0;
    // Where the canvas lands in the output (pixels, origin top-left) and its scale.
    Rect canvasViewport() const;
    float canvasScale() const;
    // Where the whole screen lands in the output (pixels, origin top-left): the bars lie outside.
    Rect screenViewport() const;
    // The screen in canvas units (the canvas itself at 9:16).
    Rect screenRect() const;

    // Clears the output: black bars, the screen in `background`.
    void BeginFrame(Color background);
    void DrawSprite(const SpriteDraw& d);
    // Background art made for the canvas, drawn as DrawSprite does, then carried on over the rest
    // of `area` (canvas units): its edge rows stretched above and below, its sides mirrored left
    // and right, so a taller or wider screen shows more of the same scene. Turned or flipped art
    // gets no more than itself.
    void DrawBackdrop(const SpriteDraw& d, const Rect& area);
    void FillRect(const Rect& canvasRect, Color color);
    void DrawText(const TextDraw& d);
    void DrawTextRun(const TextRunDraw& d);
    // Later draws are clipped to `canvasRect` (and always to the screen); ResetClipRect ends it.
    virtual void SetClipRect(const Rect& canvasRect) = 0;
    virtual void ResetClipRect() = 0;
    // Shows the frame (window) and waits for the frame-rate cap.
    void Present();

    // Preferred size of a text block in canvas units (same rules as DrawText).
    Vec2 MeasureText(const TextDraw& d) const { return TextLayout::Measure(d); }

    // Frames per second the window keeps to (0 or less: as fast as vsync allows).
    virtual void SetTargetFrameRate(int fps) {}

    // The last drawn frame; false when the backend has no pixels (null).
    virtual bool ReadPixels(PixelImage& out) = 0;
    // Writes the last drawn frame as PNG; logs and returns false when it cannot.
    bool SaveScreenshot(const std::string& path);
    // Pixel under a canvas point of the last frame (tests), 0xRRGGBBAA.
    static uint32_t PixelAtCanvas(const PixelImage& image, Vec2 canvasPoint);

    const RenderStats& stats() const { return stats_; }
    virtual const char* backendName() const = 0;

protected:
    virtual void DoBeginFrame(Color background) = 0;
    virtual void DoDrawSprite(const SpriteDraw& d) = 0;
    virtual void DoFillRect(const Rect& canvasRect, Color color) = 0;
    virtual void DoDrawText(const TextDraw& d) = 0;
    virtual void DoDrawTextRun(const TextRunDraw& d) = 0;
    virtual void DoPresent() = 0;

private:
    RenderStats stats_;
};

enum class RenderBackend { Window, Offscreen, Null };

struct RendererOptions {
    RenderBackend backend = RenderBackend::Null;
    // Window: initial window size in points; offscreen: surface size in pixels.
    int width = 540;
    int height = 960;
    std::string title = "Courtside";
    bool vsync = true;
    int targetFrameRate = 60;
    // Window: the sprites of the first picture, decoded on their own threads from the start so
    // the first frame (which waits for its art) does not decode them itself.
    std::vector<std::string> firstPictureArt;
};

// The requested backend; nullptr (with an error logged) when it cannot start, e.g. no display.
std::unique_ptr<Renderer> CreateRenderer(const RendererOptions& options);
