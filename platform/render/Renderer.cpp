/*
 * Holds the backend-independent part of drawing: it places the canvas and the screen in the
 * output, counts the draw calls, and passes on to the backend's Do methods only those that can
 * show something. Backdrops are assembled from ordinary sprite draws, so their pieces go through
 * the same filter and counters. Pixel lookup repeats the canvas placement from an image's own
 * size, so a change to the viewport's rounding must be made in both places.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"

// A 1080x1200 output gives scale 0.625 and a 675x1200 canvas; the 405 spare pixels halve to 202.5,
// floored to x 202.
Rect Renderer::canvasViewport() const {
    const Vec2 out = outputSize();
    const float s = canvasScale();
    const float w = std::round(kCanvasSize.x * s), h = std::round(kCanvasSize.y * s);
    // Whole pixels, so edges of neighbouring quads meet exactly.
    return {std::floor((out.x - w) * 0.5f), std::floor((out.y - h) * 0.5f), w, h};
}

Rect Renderer::screenViewport() const {
    const Vec2 out = outputSize();
    const Vec2 points = Screen::PointsFor(out);
    const float s = canvasScale();
    const float w = std::round(points.x * s), h = std::round(points.y * s);
    return {std::floor((out.x - w) * 0.5f), std::floor((out.y - h) * 0.5f), w, h};
}

// The origin goes negative where the screen exceeds the canvas: 1080x2400 points give y -240 and
// height 2400.
Rect Renderer::screenRect() const {
    const Vec2 points = Screen::PointsFor(outputSize());
    return {(kCanvasSize.x - points.x) * 0.5f, (kCanvasSize.y - points.y) * 0.5f, points.x, points.y};
}

float Renderer::canvasScale() const {
    const Vec2 out = outputSize();
    const float s = std::min(out.x / kCanvasSize.x, out.y / kCanvasSize.y);
    // An output with no area would give scale 0; 1 keeps the result usable as a divisor.
    return s > 0 ? s : 1.f;
}

void Renderer::BeginFrame(Color background) {
    ++stats_.frames;
    DoBeginFrame(background);
}

// Counts calls, including those dropped here. Negative sizes pass, because they stand for mirrored
// quads.
void Renderer::DrawSprite(const SpriteDraw& d) {
    ++stats_.sprites;
    if (d.color.a > 0 && d.size.x != 0 && d.size.y != 0) DoDrawSprite(d);
}

void Renderer::DrawBackdrop(const SpriteDraw& d, const Rect& area) {
    DrawSprite(d);
    // The extension pieces assume upright, unmirrored art, and a negative size is also a mirror.
    if (d.sliced || d.flipX || d.flipY || std::fabs(d.rotation) > 0.01f || d.size.x <= 0 || d.size.y <= 0) return;
    const float w = d.size.x, h = d.size.y;
    const float left = d.center.x - w * 0.5f, right = left + w, bottom = d.center.y - h * 0.5f, top = bottom + h;
    // A few rows of the art's edge: one would vanish in its smaller rasters.
    constexpr float kEdge = 0.004f;
    // Takes `uv` as fractions of the part of the sprite that `d` shows: 0.5 within a part starting
    // at 0.5 and 0.5 wide becomes 0.75. Gaps under half a unit are skipped, as are negative ones,
    // where the art already reaches past the area.
    auto piece = [&](Rect at, Rect uv, bool mirror) {
        if (at.width < 0.5f || at.height < 0.5f) return;
        SpriteDraw p = d;
        p.center = {at.x + at.width * 0.5f, at.y + at.height * 0.5f};
        p.size = {at.width, at.height};
        p.uv = {d.uv.x + uv.x * d.uv.width, d.uv.y + uv.y * d.uv.height, uv.width * d.uv.width, uv.height * d.uv.height};
        p.flipX = mirror;
        DrawSprite(p);
    };
    // For 1080x1920 art filling the canvas and an area from y -240 with height 2400, both gaps are
    // 240.
    const float above = area.y + area.height - top, below = bottom - area.y;
    piece({left, top, w, above}, {0, 0, 1, kEdge}, false);
    piece({left, area.y, w, below}, {0, 1 - kEdge, 1, kEdge}, false);
    // Limited to the art's width, since a mirrored strip can show the art only once. A 270-unit
    // gap beside 1080-wide art takes the nearest quarter, flipped so that matching columns meet at
    // the seam.
    const float onLeft = std::min(left - area.x, w), onRight = std::min(area.x + area.width - right, w);
    piece({left - onLeft, bottom, onLeft, h}, {0, 0, onLeft / w, 1}, true);
    piece({right, bottom, onRight, h}, {1 - onRight / w, 0, onRight / w, 1}, true);
}

void Renderer::FillRect(const Rect& r, Color color) {
    ++stats_.fills;
    if (color.a > 0 && r.width > 0 && r.height > 0) DoFillRect(r, color);
}

void Renderer::DrawText(const TextDraw& d) {
    ++stats_.texts;
    if (d.color.a > 0 && !d.text.empty() && d.fontSize > 0) DoDrawText(d);
}

void Renderer::DrawTextRun(const TextRunDraw& d) {
    ++stats_.texts;
    if (d.color.a > 0 && !d.text.empty() && d.fontSize > 0) DoDrawTextRun(d);
}

void Renderer::Present() { DoPresent(); }

// Needs a non-empty image. Rows run down while canvas y runs up: in a 540x960 image the point
// (540, 960) reads pixel (270, 480), and y 0 gives row 960, clamped to 959.
uint32_t Renderer::PixelAtCanvas(const PixelImage& image, Vec2 p) {
    const float s = std::min(image.width / kCanvasSize.x, image.height / kCanvasSize.y);
    const float w = std::round(kCanvasSize.x * s), h = std::round(kCanvasSize.y * s);
    const float ox = std::floor((image.width - w) * 0.5f), oy = std::floor((image.height - h) * 0.5f);
    int x = static_cast<int>(std::floor(ox + p.x * s));
    int y = static_cast<int>(std::floor(oy + (kCanvasSize.y - p.y) * s));
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    return image.At(x, y);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    PixelImage img;
    if (!ReadPixels(img) || img.width <= 0 || img.height <= 0) {
        Debug::LogError(fmt::format("screenshot: the {} renderer has no pixels to save (run with --render)",
                                    backendName()));
        return false;
    }
    // The surface borrows the image's pixels without copying, so `img` must outlive it. The packed
    // RGBA8888 format matches 0xRRGGBBAA values on either byte order.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA8888);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Debug::LogError(fmt::format("screenshot: cannot write {}: {}", path, SDL_GetError()));
    if (s) SDL_FreeSurface(s);
    return ok;
}
