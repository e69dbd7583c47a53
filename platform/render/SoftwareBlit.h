#pragma once
// Copies and fills straight into an XRGB8888 surface, for the off-screen target. SDL's own
// software blitters are generic and several times slower on the cases that make up a frame
// (alpha-blended sprite and text copies, scaled or not, and solid fills); rotated and mirrored
// copies still go through SDL's software renderer.
//
// Sources are ARGB8888 with straight (not premultiplied) alpha. Modulation is 0xRRGGBBAA,
// multiplied into the source like SDL's colour and alpha mod. Scaling samples the nearest pixel,
// like SDL. Everything is clipped to `clip` and the surface.
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace SoftwareBlit {
void Copy(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, const SDL_Rect& dstRect,
          const SDL_Rect& clip, uint32_t modulation, bool blend);
void Fill(SDL_Surface* dst, const SDL_Rect& rect, const SDL_Rect& clip, uint32_t rgba);
}  // namespace SoftwareBlit
