#pragma once
// Drawing shared by the SDL backends (window and off-screen): the canvas is mapped onto the
// output by this class's own viewport maths (SDL's logical size is not used), so each quad's
// size in output pixels is known and the nearest texture level can be copied unscaled.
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
    // Takes the renderer; call once from the backend's constructor.
    void Attach(SDL_Renderer* renderer);
    // Textures and the SDL renderer, before the backend frees what the renderer draws into.
    void Detach();

    void DoBeginFrame(Color background) override;
    void DoDrawSprite(const SpriteDraw& d) override;
    void DoFillRect(const Rect& canvasRect, Color color) override;
    void DoDrawText(const TextDraw& d) override;
    void DoDrawTextRun(const TextRunDraw& d) override;

private:
    struct Piece {
        float sx, sy, sw, sh;  // source rectangle in full-raster pixels
        Vec2 center, size;     // canvas units
    };
    void DrawPiece(SpriteAtlas::Entry& e, const Piece& p, float rotation, bool flipX, bool flipY);
    void DrawSliced(SpriteAtlas::Entry& e, const SpriteDraw& d);
    void DrawTextBlock(TextCache::Block& b, Vec2 topLeft, Vec2 scale, float rotation, float alpha);
    void UpdateViewport();
    Vec2 ToPixels(Vec2 canvas) const {
        return {vx_ + canvas.x * scale_, vy_ + (kCanvasSize.y - canvas.y) * scale_};
    }

    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<TextCache> text_;
    float scale_ = 0.5f, vx_ = 0, vy_ = 0, vw_ = 540, vh_ = 960;
};
