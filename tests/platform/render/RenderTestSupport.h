#pragma once
// Off-screen drawing for render tests: sprites written as PNGs into the fixture's temporary
// folder, a camera showing one world unit as 100 canvas pixels, and pixel reads by canvas point.
#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace rendertest {

constexpr uint32_t kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff, kWhite = 0xffffff;
constexpr uint32_t kMagenta = 0xff00ff, kBlack = 0x000000, kGrey = 0x404040;

inline uint32_t Rgb(uint32_t rgba) { return rgba >> 8; }

// Writes <dir>/<name>.png from a function of (x, y) giving 0xRRGGBBAA.
inline void WritePng(const std::filesystem::path& dir, const std::string& name, int w, int h,
                     const std::function<uint32_t(int, int)>& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = pixel(x, y);
    ASSERT_EQ(IMG_SavePNG(s, (dir / (name + ".png")).string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

inline void WriteSolidPng(const std::filesystem::path& dir, const std::string& name, int w, int h, uint32_t rgb) {
    WritePng(dir, name, w, h, [rgb](int, int) { return rgb << 8 | 0xff; });
}

class RenderFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        spriteDir = dataFolder / "sprites";
        std::filesystem::create_directories(spriteDir);
        SpriteLibrary::SetDirectory(spriteDir.string());
    }
    void TearDown() override {
        pipeline.reset();
        EngineFixture::TearDown();
        SpriteLibrary::SetDirectory(COURTSIDE_ASSET_DIR "/sprites");
    }

    // 540x960 surface unless told otherwise; installed as the engine's render hook.
    OffscreenRenderer& StartPipeline(int w = 540, int h = 960) {
        auto r = OffscreenRenderer::Create(w, h);
        EXPECT_NE(r, nullptr);
        OffscreenRenderer* raw = r.get();
        pipeline = std::make_unique<RenderPipeline>(std::move(r));
        pipeline->Install();
        return *raw;
    }

    // Orthographic size 9.6: the 1080x1920 canvas is 10.8 x 19.2 units, one unit 100 pixels.
    Camera* MakeCamera(Color background = Color::FromRGBA(0x404040ff)) {
        auto* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->localPosition = {0, 0, -10};
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = 9.6f;
        cam->backgroundColor = background;
        return cam;
    }

    SpriteRenderer* MakeSprite(const std::string& name, const std::string& sprite, Vec2 pos, int order = 0) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = {pos.x, pos.y, 0};
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingOrder = order;
        return sr;
    }

    // Draws one frame and reads it back.
    PixelImage Frame() {
        RunFrames(1);
        PixelImage img;
        EXPECT_TRUE(pipeline->renderer().ReadPixels(img));
        return img;
    }
    // Colour (0xRRGGBB) at a canvas point, or at a world point through the fixture camera.
    static uint32_t At(const PixelImage& img, Vec2 canvas) { return Rgb(Renderer::PixelAtCanvas(img, canvas)); }
    static uint32_t AtWorld(const PixelImage& img, Vec2 world) {
        return At(img, {540 + world.x * 100, 960 + world.y * 100});
    }

    int WarningsAbout(std::string_view part) const {
        int n = 0;
        for (auto& l : Debug::Captured())
            if (l.level == LogLevel::Warning && l.text.find(part) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path spriteDir;
    std::unique_ptr<RenderPipeline> pipeline;
};

}  // namespace rendertest
