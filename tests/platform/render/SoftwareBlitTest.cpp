// Turned and mirrored copies into a surface, checked against SDL's own software renderer (the
// path they replace) and against the plain copy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/render/SoftwareBlit.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The fill is a raw pixel value in the given format, not a colour that gets converted. Every
// surface has 32 bits per pixel, which At relies on.
SurfacePtr Surface(int w, int h, uint32_t format, uint32_t fill) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
    SDL_FillRect(s.get(), nullptr, fill);
    return s;
}

// The pitch counts bytes and may exceed w * 4, so the row is found through a byte pointer before
// the cast to pixels. Nothing checks the range: x and y must lie inside the surface.
uint32_t& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// 5x3, every pixel its own opaque colour: any misplaced pixel shows.
SurfacePtr Pattern() {
    auto s = Surface(5, 3, SDL_PIXELFORMAT_ARGB8888, 0);
    // Red grows with x and green with y, so the pixel at 4, 2 has red 180, green 170 and blue 99.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) At(s.get(), x, y) = 0xff000000u | (40 * x + 20) << 16 | (70 * y + 30) << 8 | 99;
    return s;
}

constexpr uint32_t kBackground = 0xff102030u;

// What SDL's software renderer draws for the same copy (nearest sampling).
SurfacePtr BySdl(SDL_Surface* src, const SDL_FRect& d, const SoftwareBlit::Turn& t, int size) {
    auto out = Surface(size, size, SDL_PIXELFORMAT_RGB888, kBackground);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out.get());
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, src);
    // Nearest sampling keeps the source colours exact; a smoothing mode would mix neighbours and
    // no pixel-for-pixel match could be asked for.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The pivot is measured from the destination's top-left corner, not from the target surface's.
    const SDL_FPoint pivot{t.pivotX, t.pivotY};
    const int flip = (t.flipX ? SDL_FLIP_HORIZONTAL : 0) | (t.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(r, tex, nullptr, &d, t.degrees, &pivot, static_cast<SDL_RendererFlip>(flip));
    // The renderer may queue its drawing, so it is flushed into the surface before the texture and
    // renderer go. The surface itself outlives both and is returned.
    SDL_RenderPresent(r);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    return out;
}

// The default clip covers every surface used here and the default mod is white, so callers that
// give neither compare the bare turn with SDL's.
SurfacePtr Ours(SDL_Surface* src, const SDL_FRect& d, const SoftwareBlit::Turn& t, int size,
                SDL_Rect clip = {0, 0, 1 << 20, 1 << 20}, uint32_t mod = 0xffffffffu) {
    auto out = Surface(size, size, SDL_PIXELFORMAT_RGB888, kBackground);
    SoftwareBlit::CopyTurned(src, {0, 0, src->w, src->h}, out.get(), d, t, clip, mod);
    return out;
}

// The top byte is unused in RGB888 and the two paths may leave it different, so only the colour
// bits count. The second surface must be at least as large as the first.
int Differing(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) n += (At(a, x, y) & 0xffffff) != (At(b, x, y) & 0xffffff);
    return n;
}

}  // namespace

TEST(SoftwareBlitTurned, QuarterTurnsAndMirrorsMatchSdlPixelForPixel) {
    auto src = Pattern();
    struct Case {
        const char* name;
        SDL_FRect dst;
        SoftwareBlit::Turn turn;
    };
    // Pivots sit so that the turned edges fall on whole pixels, which makes an exact match
    // possible. The quarter turn about the centre pivots at 6 + 2.5, 7 + 1.5, that is 8.5, 8.5,
    // and the 5x3 picture then covers x 7 to 10 and y 6 to 11.
    const Case cases[] = {
        {"unturned", {3, 4, 5, 3}, {0, 2.5f, 1.5f}},
        {"quarter turn about the centre", {6, 7, 5, 3}, {90, 2.5f, 1.5f}},
        {"half turn", {6, 7, 5, 3}, {180, 2.5f, 1.5f}},
        {"three quarters about a corner", {6, 7, 5, 3}, {270, 0, 0}},
        {"mirrored left to right", {2, 2, 5, 3}, {0, 2.5f, 1.5f, true}},
        {"mirrored and turned", {6, 7, 5, 3}, {90, 2.5f, 1.5f, false, true}},
        {"stretched twice", {2, 2, 10, 6}, {0, 5, 3, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sdl = BySdl(src.get(), c.dst, c.turn, 20);
        auto ours = Ours(src.get(), c.dst, c.turn, 20);
        EXPECT_EQ(Differing(sdl.get(), ours.get()), 0);
    }
}

TEST(SoftwareBlitTurned, ObliqueTurnCoversTheSameArea) {
    // One opaque colour unlike the background, so counting the changed pixels gives the area
    // covered.
    auto src = Surface(40, 20, SDL_PIXELFORMAT_ARGB8888, 0xffd04010u);
    const SDL_FRect d{30, 30, 40, 20};
    const SoftwareBlit::Turn t{30, 20, 10};
    auto sdl = BySdl(src.get(), d, t, 100);
    auto ours = Ours(src.get(), d, t, 100);
    int covered = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) covered += (At(ours.get(), x, y) & 0xffffff) != (kBackground & 0xffffff);
    // 40 * 20 is 800 pixels, and turning keeps the area; the slack of 40 is for how slanted edges
    // round. The outline is 120 long, so the limit of 60 below allows a difference on about half
    // of it.
    EXPECT_NEAR(covered, 800, 40) << "the turned rectangle's area";
    EXPECT_LT(Differing(sdl.get(), ours.get()), 60) << "only edge pixels may differ";
}

TEST(SoftwareBlitTurned, BlendsLikeThePlainCopyAndKeepsToTheClip) {
    auto src = Pattern();
    At(src.get(), 1, 1) = 0x00ffffffu;  // a transparent pixel leaves the background
    // Green stays whole while red and blue are scaled by 128/255, so a mod that is ignored or
    // applied differently shows up.
    const uint32_t halfTinted = 0xff80ff80u;
    auto plain = Surface(12, 12, SDL_PIXELFORMAT_RGB888, kBackground);
    SoftwareBlit::Copy(src.get(), {0, 0, 5, 3}, plain.get(), {2, 3, 5, 3}, {0, 0, 12, 12}, halfTinted, true);
    auto turned = Ours(src.get(), {2, 3, 5, 3}, {}, 12, {0, 0, 12, 12}, halfTinted);
    EXPECT_EQ(Differing(plain.get(), turned.get()), 0);
    // Source pixel 1, 1 lands at 2 + 1, 3 + 1, the one made transparent above.
    EXPECT_EQ(At(turned.get(), 3, 4) & 0xffffff, kBackground & 0xffffff);

    // The pivot is at 6.5, 7.5 on the surface, and the turn brings the picture's middle to about
    // 7.2, 4.0. It therefore straddles row 4, where the clip ends, and an unclipped copy would
    // spill into the rows checked below.
    auto clipped = Ours(src.get(), {2, 3, 5, 3}, {45, 4.5f, 4.5f}, 12, {0, 0, 12, 4});
    for (int y = 4; y < 12; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(At(clipped.get(), x, y), kBackground) << x << "," << y;
}
