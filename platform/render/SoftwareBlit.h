#pragma once
// Copies and fills straight into an XRGB8888 surface, for the off-screen target. SDL's own
// software blitters are generic and several times slower on the cases that make up a frame
// (alpha-blended sprite and text copies, scaled, turned or mirrored, and solid fills).
//
// Sources are ARGB8888 with straight (not premultiplied) alpha. Modulation is 0xRRGGBBAA,
// multiplied into the source like SDL's colour and alpha mod. Scaling samples the nearest pixel,
// like SDL. Everything is clipped to `clip` and the surface.
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;

namespace SoftwareBlit {
// How CopyTurned places the source in its destination rectangle: mirrored within it first, then
// turned `degrees` clockwise (on the y-down output) about the pivot, a point relative to the
// rectangle's top-left corner, as SDL_RenderCopyEx does.
struct Turn {
    double degrees = 0;
    float pivotX = 0, pivotY = 0;
    bool flipX = false, flipY = false;
};

void Copy(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, const SDL_Rect& dstRect,
          const SDL_Rect& clip, uint32_t modulation, bool blend);
// Always blends: what lies outside the turned rectangle is left as it was.
void CopyTurned(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, const SDL_FRect& dstRect,
                const Turn& turn, const SDL_Rect& clip, uint32_t modulation);
void Fill(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect& clip, uint32_t rgba);
}  // namespace SoftwareBlit
