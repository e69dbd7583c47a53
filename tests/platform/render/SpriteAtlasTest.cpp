// The window's art on worker threads: what it keeps and what it lets go.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "RenderTestSupport.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteDecoder.h"
#include "support/TempDir.h"

using namespace rendertest;

namespace {
class AsyncAtlas : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        WriteSolidPng(spriteDir, "backdrop", 40, 40, kBlue);  // "full-screen" at this scale
        WriteSolidPng(spriteDir, "icon", 8, 8, kGreen);
        SpriteAtlas::Options o;
        o.keepPixels = true;
        o.async = true;
        o.threads = 1;
        o.bigPixels = 40 * 40;
        o.keepUnusedFrames = 5;
        atlas = std::make_unique<SpriteAtlas>(nullptr, o);
    }
    void TearDown() override {
        atlas.reset();
        RenderFixture::TearDown();
    }
    // Frames until the sprite has arrived (drawn every frame meanwhile).
    bool Arrives(const char* name) {
        for (int i = 0; i < 1000; ++i) {
            atlas->BeginFrame();
            atlas->Pump();
            if (&atlas->Get(name) != &atlas->Pending()) return true;
            SDL_Delay(1);
        }
        return false;
    }
    bool Kept(const char* name) {
        // Asking is a use: only look once nothing else is on its way.
        return atlas->settled() && &atlas->Get(name) != &atlas->Pending();
    }
    std::unique_ptr<SpriteAtlas> atlas;
};
}  // namespace

TEST_F(AsyncAtlas, BigArtIsNotPreloadedAndGoesOnceNoFrameDrawsIt) {
    atlas->Preload({"backdrop", "icon"});
    for (int i = 0; i < 1000 && !atlas->settled(); ++i) {
        atlas->Pump();
        SDL_Delay(1);
    }
    ASSERT_TRUE(atlas->settled());
    EXPECT_TRUE(Kept("icon")) << "small art is preloaded";
    EXPECT_FALSE(Kept("backdrop")) << "big art waits for its first draw";

    ASSERT_TRUE(Arrives("backdrop"));
    for (int i = 0; i < 200; ++i) {  // drawn every frame: kept
        atlas->BeginFrame();
        atlas->Pump();
        ASSERT_NE(&atlas->Get("backdrop"), &atlas->Pending()) << "frame " << i;
    }
    for (int i = 0; i < 200; ++i) {  // no longer drawn: let go, the small art stays
        atlas->BeginFrame();
        atlas->Pump();
    }
    EXPECT_TRUE(Kept("icon"));
    EXPECT_FALSE(Kept("backdrop"));
    EXPECT_TRUE(Arrives("backdrop")) << "and decoded again when next drawn";
}

TEST_F(AsyncAtlas, KeepsTheFinestLevelAndMakesCoarserOnesAsTheDecoderWould) {
    WritePng(spriteDir, "dots", 64, 64, [](int x, int y) { return ((x ^ y) & 1) ? 0xff0000ffu : 0x00ff0080u; });
    ASSERT_TRUE(Arrives("dots"));
    SpriteAtlas::Entry& e = atlas->Get("dots");
    ASSERT_EQ(e.levels.size(), 3u);  // 64, 32, 16
    EXPECT_NE(e.levels[0].pixels, nullptr);
    EXPECT_EQ(e.levels[1].pixels, nullptr);
    EXPECT_EQ(e.levels[2].pixels, nullptr);

    ASSERT_TRUE(atlas->MakeLevel(e, 2));
    DecodedSprite whole = SpriteDecoder::Decode("dots", (spriteDir / "dots.png").string(), 0);
    ASSERT_EQ(whole.levels.size(), 3u);
    for (size_t level : {1u, 2u}) {
        const SDL_Surface *made = e.levels[level].pixels, *decoded = whole.levels[level];
        ASSERT_EQ(made->w, decoded->w);
        for (int y = 0; y < made->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<const uint8_t*>(made->pixels) + y * made->pitch,
                                  static_cast<const uint8_t*>(decoded->pixels) + y * decoded->pitch, made->w * 4), 0)
                << "level " << level << " row " << y;
    }
    whole.Free();
}

// Each coarser level is the coverage-weighted mean of the 2x2 pixels above it (the last row and
// column repeat on odd sizes), whether the block is opaque, partly or wholly transparent.
TEST(SpriteLevels, HalfSizeIsTheCoverageWeightedMeanOfEachBlock) {
    const int w = 9, h = 7;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(src, nullptr);
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    auto at = [&](int x, int y) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(src->pixels) + std::min(y, h - 1) * src->pitch)[std::min(x, w - 1)];
    };
    const uint32_t alphas[] = {255, 255, 255, 254, 128, 1, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) at(x, y) = (alphas[(next() >> 29) % 7] << 24) | (next() >> 8 & 0xffffff);
    // The top-left blocks opaque throughout, with colours whose sums do not divide by four.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) at(x, y) = 0xff000000u | ((253u + x + y) << 16) | ((3u * x + y) << 8) | (1u + x);

    SDL_Surface* half = SpriteAtlas::HalfSize(src);
    ASSERT_NE(half, nullptr);
    ASSERT_EQ(half->w, 5);
    ASSERT_EQ(half->h, 4);
    for (int y = 0; y < half->h; ++y)
        for (int x = 0; x < half->w; ++x) {
            uint32_t a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const uint32_t p = at(2 * x + (k & 1), 2 * y + (k >> 1)), pa = p >> 24;
                a += pa;
                r += (p >> 16 & 0xff) * pa;
                g += (p >> 8 & 0xff) * pa;
                b += (p & 0xff) * pa;
            }
            const uint32_t want = a == 0 ? 0 : ((a + 2) / 4) << 24 | (r / a) << 16 | (g / a) << 8 | b / a;
            const uint32_t got = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(half->pixels) + y * half->pitch)[x];
            EXPECT_EQ(got, want) << "block " << x << "," << y;
        }
    SDL_FreeSurface(half);
    SDL_FreeSurface(src);
}

// Opaque art is drawn without blending: a picture reads as opaque exactly when no pixel lets
// anything through, whether or not its file has an alpha channel.
TEST(SpriteLevels, DecodedArtIsOpaqueExactlyWhenEveryPixelIs) {
    TempDir dir;
    struct Case {
        const char* name;
        Uint32 format;
        uint32_t corner;  // ARGB of the last pixel, the others opaque grey
        bool opaque;
    };
    for (const Case& c : {Case{"rgb", SDL_PIXELFORMAT_RGB24, 0x00102030u, true},
                          Case{"rgba_full", SDL_PIXELFORMAT_ARGB8888, 0xff102030u, true},
                          Case{"rgba_one_seen_through", SDL_PIXELFORMAT_ARGB8888, 0xfe102030u, false}}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xff808080u);
        static_cast<uint32_t*>(s->pixels)[s->pitch / 4 * 3 + 5] = c.corner;
        SDL_Surface* saved = SDL_ConvertSurfaceFormat(s, c.format, 0);
        const std::string path = (dir.path() / (std::string(c.name) + ".png")).string();
        ASSERT_EQ(IMG_SavePNG(saved, path.c_str()), 0) << c.name;
        SDL_FreeSurface(saved);
        SDL_FreeSurface(s);
        DecodedSprite d = SpriteDecoder::Decode(c.name, path, 0);
        ASSERT_TRUE(d.ok) << c.name;
        EXPECT_EQ(d.opaque, c.opaque) << c.name;
        d.Free();
    }
}
