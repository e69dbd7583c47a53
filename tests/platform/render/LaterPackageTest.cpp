// Art in a package that lands after the first frame (the page's later packages): known by its
// listed size and drawn as nothing meanwhile, without a warning, and there once its package lands.
#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "platform/engine/Assets.h"
#include "platform/render/SpriteAtlas.h"

using namespace rendertest;

namespace {
class LaterPackage : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        std::ofstream(spriteDir / "sprites.txt") << "court court.svg 40 20\nracket racket.svg 8 8\n";
        std::ofstream(dataFolder / "later.txt") << "sprites/court.png\nsprites/racket.png\n";
        SpriteLibrary::SetDirectory(spriteDir.string());
        ExpectLaterAssets(dataFolder);
    }
    void TearDown() override {
        ExpectLaterAssets(AssetDir());  // as the game starts: nothing pending here
        RenderFixture::TearDown();
    }
    int Warnings() const {
        int n = 0;
        for (const auto& l : Debug::Captured()) n += l.level == LogLevel::Warning;
        return n;
    }
};
}  // namespace

TEST_F(LaterPackage, SpriteDrawsAsNothingWithItsListedSizeUntilItsPackageLands) {
    SpriteAtlas atlas(nullptr, true);
    EXPECT_EQ(&atlas.Get("court"), &atlas.Pending());
    const SpriteInfo& info = SpriteLibrary::Find("court");
    EXPECT_FALSE(info.found);
    EXPECT_TRUE(info.pending);
    EXPECT_EQ(info.width, 40);  // laid out at its size before it is here
    EXPECT_EQ(info.height, 20);
    const uint64_t revision = atlas.revision();

    // Written, but not announced yet (the package's files land all at once).
    WriteSolidPng(spriteDir, "court", 40, 20, kGreen);
    EXPECT_EQ(&atlas.Get("court"), &atlas.Pending());
    AssetsArrived();
    SpriteAtlas::Entry& court = atlas.Get("court");
    ASSERT_NE(&court, &atlas.Pending());
    ASSERT_NE(court.info, nullptr);
    EXPECT_EQ(court.width(), 40);
    EXPECT_GT(atlas.revision(), revision) << "frames drawn while it was on its way are drawn again";
    // The package that brought it did not bring the racket: that one is still on its way.
    EXPECT_EQ(&atlas.Get("racket"), &atlas.Pending());
    EXPECT_TRUE(SpriteLibrary::Find("racket").pending);
    EXPECT_EQ(Warnings(), 0);

    // A sprite in neither package is missing as before: the placeholder, with a warning.
    EXPECT_EQ(atlas.Get("nowhere").info, nullptr);
    EXPECT_NE(&atlas.Get("nowhere"), &atlas.Pending());
    EXPECT_EQ(Warnings(), 1);
}
