#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/render/SoftwareBlit.h"

namespace {
// Clamps first, so out-of-range colours saturate instead of wrapping; 0.5 gives 127.5, which
// rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); }
uint32_t Pack(Color c) {
    return uint32_t(ToByte(c.r)) << 24 | uint32_t(ToByte(c.g)) << 16 | uint32_t(ToByte(c.b)) << 8 | ToByte(c.a);
}
// The remainder lies within -180 to 180, so full turns count as zero too: 359.995 becomes about
// -0.005.
bool NearZero(float deg) { return std::fabs(std::remainder(deg, 360.f)) < 0.01f; }
int Round(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

// A derived destructor runs before this one, so a backend that owns the target surface has to call
// Detach itself before freeing it. The second call made here then finds nothing left to release.
SdlRenderer::~SdlRenderer() { Detach(); }

void SdlRenderer::Attach(SDL_Renderer* renderer, bool keepPixels) {
    SpriteAtlas::Options art;
    art.keepPixels = keepPixels;
    Attach(renderer, art);
}

void SdlRenderer::Attach(SDL_Renderer* renderer, const SpriteAtlas::Options& art) {
    sdl_ = renderer;
    atlas_ = std::make_unique<SpriteAtlas>(renderer, art);
    TextCache::Options text;
    text.keepPixels = art.keepPixels;
    text_ = std::make_unique<TextCache>(renderer, text);
    // Needs sdl_ set, since the viewport comes from the renderer's output size.
    UpdateViewport();
}

void SdlRenderer::Detach() {
    // Both caches go before the renderer: SDL_DestroyRenderer frees the renderer's textures, and
    // destroying one after that would touch freed memory.
    text_.reset();
    atlas_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
}

Vec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::UpdateViewport() {
    Rect v = canvasViewport();
    scale_ = canvasScale();
    vx_ = v.x;
    vy_ = v.y;
    vw_ = v.width;
    vh_ = v.height;
    const Rect screen = screenViewport();
    screen_ = {Round(screen.x), Round(screen.y), Round(screen.width), Round(screen.height)};
}

void SdlRenderer::LimitDrawing(const SDL_Rect* limit) {
    limited_ = limit != nullptr;
    if (limit) limit_ = *limit;
}

void SdlRenderer::ApplyClip(const SDL_Rect& clip) {
    clip_ = clip;
    // SDL reads an empty clip rectangle as "no clipping": park it off the output instead.
    if (limited_ && !SDL_IntersectRect(&clip, &limit_, &clip_)) clip_ = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(sdl_, &clip_);
}

bool SdlRenderer::DirectCopy(const SDL_Surface* src, const SDL_Rect& srcRect, const SDL_Rect& dst,
                             uint32_t modulation, bool blend) {
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    // SDL queues its draws. Those issued earlier must reach the surface before it is written
    // directly, or they would later land on top of this copy.
    SDL_RenderFlush(sdl_);
    SoftwareBlit::Copy(src, srcRect, target, dst, clip_, modulation, blend);
    return true;
}

bool SdlRenderer::DirectCopyTurned(const SDL_Surface* src, const SDL_Rect& srcRect, const SDL_FRect& dst,
                                   double degrees, const SDL_FPoint& pivot, bool flipX, bool flipY,
                                   uint32_t modulation) {
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    SDL_RenderFlush(sdl_);
    SoftwareBlit::CopyTurned(src, srcRect, target, dst, {degrees, pivot.x, pivot.y, flipX, flipY}, clip_, modulation);
    return true;
}

bool SdlRenderer::DirectFill(const SDL_Rect& rect, uint32_t rgba) {
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    SDL_RenderFlush(sdl_);
    SoftwareBlit::Fill(target, rect, clip_, rgba);
    return true;
}

// Takes 0xRRGGBBAA. An opaque colour turns blending off, as there is nothing of the background to
// keep.
void SdlRenderer::Fill(const SDL_Rect& rect, uint32_t rgba) {
    if (DirectFill(rect, rgba)) return;
    const uint8_t a = rgba & 0xff;
    SDL_SetRenderDrawBlendMode(sdl_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, a);
    SDL_RenderFillRect(sdl_, &rect);
}

void SdlRenderer::DoBeginFrame(Color background) {
    if (atlas_) atlas_->BeginFrame();
    UpdateViewport();  // the window may have been resized
    const Vec2 out = outputSize();
    const SDL_Rect all{0, 0, static_cast<int>(out.x), static_cast<int>(out.y)};
    ApplyClip(all);
    // Bars only where the screen leaves any: a full-output fill costs as much as a sprite layer.
    if (screen_.x > 0 || screen_.y > 0 || screen_.w < all.w || screen_.h < all.h) Fill(all, 0x000000ff);
    Fill(screen_, Pack({background.r, background.g, background.b, 1}));
    ApplyClip(screen_);
}

void SdlRenderer::SetClipRect(const Rect& r) {
    Vec2 a = ToPixels({r.x, r.y + r.height}), b = ToPixels({r.x + r.width, r.y});
    int x0 = std::max(Round(a.x), screen_.x), y0 = std::max(Round(a.y), screen_.y);
    int x1 = std::min(Round(b.x), screen_.x + screen_.w), y1 = std::min(Round(b.y), screen_.y + screen_.h);
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // SDL reads an empty clip rectangle as "no clipping": park it off the output instead.
    if (clip.w == 0 || clip.h == 0) clip = {-2, -2, 1, 1};
    ApplyClip(clip);
}

void SdlRenderer::ResetClipRect() { ApplyClip(screen_); }

void SdlRenderer::DoFillRect(const Rect& r, Color color) {
    Vec2 a = ToPixels({r.x, r.y + r.height}), b = ToPixels({r.x + r.width, r.y});
    SDL_Rect px{Round(a.x), Round(a.y), 0, 0};
    // Rounds the far edge and subtracts instead of rounding the size, so touching rectangles share
    // an edge. At scale 0.5, x 0 to 5 and 5 to 10 meet at pixel 3, with widths 3 and 2.
    px.w = Round(b.x) - px.x;
    px.h = Round(b.y) - px.y;
    if (px.w > 0 && px.h > 0) Fill(px, Pack(color));
}

void SdlRenderer::DrawPiece(SpriteAtlas::Entry& e, const Piece& p, float rotation, bool flipX, bool flipY,
                            uint32_t mod) {
    if (p.sw <= 0 || p.sh <= 0 || p.size.x <= 0 || p.size.y <= 0) return;
    const float dw = p.size.x * scale_, dh = p.size.y * scale_;
    // Smallest level that still has at least the pixels the output shows.
    size_t level = 0;
    float f = static_cast<float>(e.levels[0].width) / e.width();  // the raster's scale
    while (level + 1 < e.levels.size() && p.sw * f * 0.5f >= dw * 0.999f && p.sh * f * 0.5f >= dh * 0.999f) {
        ++level;
        f *= 0.5f;
    }
    // Finer levels may not be kept: the finest one that is, stretched a little, until the one
    // wanted comes.
    const size_t wanted = level;
    if (!e.levels[level].available()) atlas_->MakeLevel(e, level);
    while (level + 1 < e.levels.size() && !e.levels[level].available()) ++level;
    if (level != wanted) atlas_->WantLevel(e, wanted);
    SpriteAtlas::Level& L = e.levels[level];
    L.drawn = true;
    const float fx = static_cast<float>(L.width) / e.width(), fy = static_cast<float>(L.height) / e.height();
    SDL_Rect src{Round(p.sx * fx), Round(p.sy * fy), 0, 0};
    src.w = std::max(1, Round((p.sx + p.sw) * fx) - src.x);
    src.h = std::max(1, Round((p.sy + p.sh) * fy) - src.y);

    const Vec2 c = ToPixels(p.center);
    if (NearZero(rotation) && !flipX && !flipY) {
        // Whole-pixel edges (neighbouring pieces meet); a size within a pixel of the source
        // snaps to it, which copies without scaling. Not for a raster smaller than its sprite:
        // there a 9-slice piece's source edges fall between pixels, and a snapped piece would
        // overlap its neighbour.
        SDL_Rect dst{Round(c.x - dw * 0.5f), Round(c.y - dh * 0.5f), 0, 0};
        dst.w = Round(c.x + dw * 0.5f) - dst.x;
        dst.h = Round(c.y + dh * 0.5f) - dst.y;
        const bool fullRaster = e.levels[0].width == e.width() && e.levels[0].height == e.height();
        if (fullRaster && std::abs(dst.w - src.w) <= 1 && std::abs(dst.h - src.h) <= 1) {
            dst.w = src.w;
            dst.h = src.h;
        }
        if (dst.w <= 0 || dst.h <= 0) return;
        const bool blend = !e.opaque || (mod & 0xff) != 0xff;
        if (L.pixels && DirectCopy(L.pixels, src, dst, mod, blend)) return;
        if (SDL_Texture* t = atlas_->Texture(e, level, mod)) SDL_RenderCopy(sdl_, t, &src, &dst);
        return;
    }
    SDL_FRect dst{c.x - dw * 0.5f, c.y - dh * 0.5f, dw, dh};
    if (L.pixels && DirectCopyTurned(L.pixels, src, dst, -rotation, {dw * 0.5f, dh * 0.5f}, flipX, flipY, mod)) return;
    SDL_Texture* t = atlas_->Texture(e, level, mod);
    if (!t) return;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Counter-clockwise with y up is clockwise's negative on the y-down output.
    SDL_RenderCopyExF(sdl_, t, &src, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawSliced(SpriteAtlas::Entry& e, const SpriteDraw& d, uint32_t mod) {
    SliceBorders b = d.border.any() ? d.border : (e.info ? e.info->slice : SliceBorders{});
    const float W = static_cast<float>(e.width()), H = static_cast<float>(e.height());
    // Source columns and rows of the 3x3 grid, and their size on the canvas.
    float sx[4] = {0, static_cast<float>(b.left), W - b.right, W};
    float sy[4] = {0, static_cast<float>(b.top), H - b.bottom, H};
    const float w = std::fabs(d.size.x), h = std::fabs(d.size.y);
    float left = b.left * d.borderScale, right = b.right * d.borderScale;
    float top = b.top * d.borderScale, bottom = b.bottom * d.borderScale;
    // Smaller than its corners: shrink them in proportion instead of overlapping.
    if (left + right > w && left + right > 0) {
        // With 40 on each side and a width of 60, k is 0.75: both corners become 30 wide and the
        // middle column is 0, which DrawPiece skips.
        float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > h && top + bottom > 0) {
        float k = h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // Grid lines in the quad's own space (x right, y down from the top-left corner).
    float dx[4] = {0, left, w - right, w};
    float dy[4] = {0, top, h - bottom, h};
    const float rad = d.rotation * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Piece p;
            p.sx = sx[col];
            p.sy = sy[row];
            p.sw = sx[col + 1] - sx[col];
            p.sh = sy[row + 1] - sy[row];
            p.size = {dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Piece centre relative to the quad centre, y up; a flip mirrors the grid too.
            float lx = (dx[col] + dx[col + 1]) * 0.5f - w * 0.5f;
            float ly = h * 0.5f - (dy[row] + dy[row + 1]) * 0.5f;
            // Mirroring takes two steps: the cell moves to the opposite side here, and DrawPiece
            // mirrors its pixels. Either one alone would leave the borders facing the wrong way.
            if (d.flipX) lx = -lx;
            if (d.flipY) ly = -ly;
            // Turns the cell's centre about the quad's centre. As DrawPiece turns the cell by the
            // same angle about its own centre, the nine cells move as one rigid quad.
            p.center = {d.center.x + lx * cs - ly * sn, d.center.y + lx * sn + ly * cs};
            DrawPiece(e, p, d.rotation, d.flipX, d.flipY, mod);
        }
    }
}

void SdlRenderer::DoDrawSprite(const SpriteDraw& d) {
    if (d.sprite.empty() && NearZero(d.rotation)) {
        const float w = std::fabs(d.size.x), h = std::fabs(d.size.y);
        // Sizes are made positive because DoFillRect drops a rectangle with a negative extent, and
        // mirroring a plain colour changes nothing.
        DoFillRect({d.center.x - w * 0.5f, d.center.y - h * 0.5f, w, h}, d.color);
        return;
    }
    SpriteAtlas::Entry& e = d.sprite.empty() ? atlas_->White() : atlas_->Get(d.sprite);
    // Compared by address: the atlas hands out one shared entry for sprites that are not ready.
    if (&e == &atlas_->Pending()) return;  // still being decoded: shows in a frame or two
    const bool placeholder = !d.sprite.empty() && !e.info;
    // A placeholder ignores the tint, so it keeps its own colour and takes just the alpha.
    const uint32_t mod = placeholder ? (0xffffff00u | ToByte(d.color.a)) : Pack(d.color);
    // A negative size mirrors, like a negative scale.
    const bool flipX = d.flipX != (d.size.x < 0), flipY = d.flipY != (d.size.y < 0);
    if (d.sliced && !placeholder && e.info) {
        // DrawSliced drops the sign of the size, so the combined flips are handed over in a copy.
        SpriteDraw s = d;
        s.flipX = flipX;
        s.flipY = flipY;
        DrawSliced(e, s, mod);
        return;
    }
    Piece p;
    const float W = static_cast<float>(e.width()), H = static_cast<float>(e.height());
    // A placeholder or plain quad uses its whole raster, as uv describes a part of the real
    // sprite.
    if (placeholder || d.sprite.empty()) {
        p.sx = p.sy = 0;
        p.sw = W;
        p.sh = H;
    } else {
        p.sx = d.uv.x * W;
        p.sy = d.uv.y * H;
        p.sw = d.uv.width * W;
        p.sh = d.uv.height * H;
    }
    p.center = d.center;
    p.size = {std::fabs(d.size.x), std::fabs(d.size.y)};
    DrawPiece(e, p, d.rotation, flipX, flipY, mod);
}

void SdlRenderer::DrawTextBlock(TextCache::Block& b, Vec2 topLeft, Vec2 scale, float rotation, float alpha) {
    if (b.width <= 0 || b.height <= 0) return;
    const uint8_t a = ToByte(alpha);
    const Vec2 o = ToPixels(topLeft);
    // Made for another output scale (window resized since): stretch until it falls out of use.
    const float k = scale_ / b.scale;
    const float w = b.width * k * std::fabs(scale.x), h = b.height * k * std::fabs(scale.y);
    if (NearZero(rotation) && scale.x > 0 && scale.y > 0) {
        SDL_Rect dst{Round(o.x), Round(o.y), Round(w), Round(h)};
        if (std::abs(dst.w - b.width) <= 1 && std::abs(dst.h - b.height) <= 1) {
            dst.w = b.width;
            dst.h = b.height;
        }
        const SDL_Rect src{0, 0, b.width, b.height};
        // The modulation is white with alpha, since the text colour went into the request the
        // block was made from.
        if (b.pixels && DirectCopy(b.pixels, src, dst, 0xffffff00u | a, true)) return;
        if (SDL_Texture* t = text_->Texture(b, a)) SDL_RenderCopy(sdl_, t, nullptr, &dst);
        return;
    }
    // Turned or mirrored about the block's top-left corner.
    float x = o.x, y = o.y;
    // A negative scale puts the block on the other side of its origin. With origin x 100 and w 40
    // the rectangle covers 60 to 100, and the pivot, 40 from its left edge, is still the origin.
    if (scale.x < 0) x -= w;
    if (scale.y < 0) y -= h;
    SDL_FRect dst{x, y, w, h};
    SDL_FPoint pivot{o.x - x, o.y - y};
    const SDL_Rect whole{0, 0, b.width, b.height};
    if (b.pixels && DirectCopyTurned(b.pixels, whole, dst, -rotation, pivot, scale.x < 0, scale.y < 0, 0xffffff00u | a))
        return;
    SDL_Texture* t = text_->Texture(b, a);
    if (!t) return;
    int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(sdl_, t, nullptr, &dst, -rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DoDrawText(const TextDraw& d) {
    TextCache::Block& b = text_->Get(d, scale_);
    // The block's measured size is needed to place it, so the cache lookup comes first.
    DrawTextBlock(b, TextLayout::PlaceBlock(d, b.canvasSize), {1, 1}, 0, d.color.a);
}

void SdlRenderer::DoDrawTextRun(const TextRunDraw& d) {
    DrawTextBlock(RunBlock(d), d.origin, d.scale, d.rotation, d.color.a);
}

TextCache::Block& SdlRenderer::TextBlock(const TextDraw& d) { return text_->Get(d, scale_); }

TextCache::Block& SdlRenderer::RunBlock(const TextRunDraw& d) {
    TextDraw t;
    t.text = d.text;
    t.style = d.style;
    t.fontSize = d.fontSize;
    t.color = d.color;
    t.align = HAlign::Left;
    t.richText = false;
    // Rasterised at the unscaled size, so a label being scaled does not re-render every frame.
    return text_->Get(t, scale_);
}

bool SdlRenderer::ReadPixels(PixelImage& out) {
    if (!sdl_) return false;
    Vec2 size = outputSize();
    out.width = static_cast<int>(size.x);
    out.height = static_cast<int>(size.y);
    // Rows are packed without padding, which is why the pitch passed below is width * 4.
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA8888, out.pixels.data(), out.width * 4) != 0) {
        Debug::LogError(fmt::format("reading the frame back failed: {}", SDL_GetError()));
        return false;
    }
    for (auto& p : out.pixels) p |= 0xff;  // the screen has no transparency
    return true;
}
