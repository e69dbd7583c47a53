// The window's art on worker threads: what it keeps and what it lets go.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "RenderTestSupport.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteDecoder.h"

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
