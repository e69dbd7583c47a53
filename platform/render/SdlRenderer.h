#pragma once
// Drawing shared by the SDL backends (window and off-screen): the canvas is mapped onto the
// output by this class's own viewport maths (SDL's logical size is not used), so each quad's
// size in output pixels is known and the nearest texture level can be copied unscaled.
// A backend that draws into a surface of its own names it (DirectTarget): copies, turned or not,
// and fills are then blended straight into it (SoftwareBlit) instead of through SDL.
#include <SDL_rect.h>

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;

class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    Vec2 outputSize() const override;
    void SetClipRect(const Rect& canvasRect) override;
    void ResetClipRect() override;
    bool ReadPixels(PixelImage& out) override;

    SDL_Renderer* sdlRenderer() const { return sdl_; }
    const TextCache& textCache() const { return *text_; }

protected:
    SdlRenderer() = default;
    // Takes the renderer; call once from the backend's constructor. With keepPixels, sprites and
    // text keep their surfaces for DirectCopy.
    void Attach(SDL_Renderer* renderer, bool keepPixels);
    void Attach(SDL_Renderer* renderer, const SpriteAtlas::Options& art);
    // Textures and the SDL renderer, before the backend frees what the renderer draws into.
    void Detach();
    bool attached() const { return sdl_ != nullptr; }
    SpriteAtlas& atlas() { return *atlas_; }

    // The XRGB8888 surface the SDL renderer draws into, when the backend has one; nullptr leaves
    // every draw to SDL.
    virtual SDL_Surface* DirectTarget() { return nullptr; }

    void DoBeginFrame(Color background) override;
    void DoDrawSprite(const SpriteDraw& d) override;
    void DoFillRect(const Rect& canvasRect, Color color) override;
    void DoDrawText(const TextDraw& d) override;
    void DoDrawTextRun(const TextRunDraw& d) override;
    // The rendered text a draw copies (made now if it is not cached).
    TextCache::Block& TextBlock(const TextDraw& d);
    TextCache::Block& RunBlock(const TextRunDraw& d);
    // Every draw is also kept within `limit` (nullptr: the output), as if clipped to it.
    void LimitDrawing(const SDL_Rect* limit);
    Vec2 ToPixels(Vec2 canvas) const {
        return {vx_ + canvas.x * scale_, vy_ + (kCanvasSize.y - canvas.y) * scale_};
    }

private:
    struct Piece {
        float sx, sy, sw, sh;  // source rectangle in full-raster pixels
        Vec2 center, size;     // canvas units
    };
    void DrawPiece(SpriteAtlas::Entry& e, const Piece& p, float rotation, bool flipX, bool flipY, uint32_t mod);
    void DrawSliced(SpriteAtlas::Entry& e, const SpriteDraw& d, uint32_t mod);
    void DrawTextBlock(TextCache::Block& b, Vec2 topLeft, Vec2 scale, float rotation, float alpha);
    // Into DirectTarget() (an ARGB8888 source, modulation 0xRRGGBBAA, within the clip rectangle),
    // after SDL's queued draws; false when there is no target.
    bool DirectCopy(const SDL_Surface* src, const SDL_Rect& srcRect, const SDL_Rect& dst, uint32_t modulation,
                    bool blend);
    bool DirectCopyTurned(const SDL_Surface* src, const SDL_Rect& srcRect, const SDL_FRect& dst, double degrees,
                          const SDL_FPoint& pivot, bool flipX, bool flipY, uint32_t modulation);
    bool DirectFill(const SDL_Rect& rect, uint32_t rgba);
    void Fill(const SDL_Rect& rect, uint32_t rgba);
    void UpdateViewport();
    void ApplyClip(const SDL_Rect& clip);

    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<TextCache> text_;
    float scale_ = 0.5f, vx_ = 0, vy_ = 0, vw_ = 540, vh_ = 960;
    SDL_Rect screen_{0, 0, 540, 960};  // the canvas grown to the output's shape: the rest is bars
    SDL_Rect clip_{0, 0, 540, 960};
    bool limited_ = false;
    SDL_Rect limit_{};
};
