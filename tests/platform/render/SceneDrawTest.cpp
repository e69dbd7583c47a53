#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "platform/render/NullRenderer.h"
#include "support/UiTestSupport.h"

using namespace rendertest;

namespace {
class SceneDraw : public RenderFixture {};
}  // namespace

TEST_F(SceneDraw, SpritesDrawInSortingOrderThenCreationOrder) {
    WriteSolidPng(spriteDir, "red", 200, 200, kRed);
    WriteSolidPng(spriteDir, "blue", 200, 200, kBlue);
    WriteSolidPng(spriteDir, "green", 200, 200, kGreen);
    WriteSolidPng(spriteDir, "white", 200, 200, kWhite);
    StartPipeline();
    MakeCamera();
    MakeSprite("Red", "red", {0, 0});
    SpriteRenderer* blue = MakeSprite("Blue", "blue", {1, 0});        // same order, later: on top
    MakeSprite("Green", "green", {-1, 0}, -1);                        // later, lower order: below
    MakeSprite("Tinted", "white", {0, 5})->SetColor(Color::FromRGBA(0xff0000ff));

    PixelImage img = Frame();
    EXPECT_EQ(AtWorld(img, {-0.5f, 0}), kRed);      // red over green
    EXPECT_EQ(AtWorld(img, {-1.7f, 0}), kGreen);
    EXPECT_EQ(AtWorld(img, {0.5f, 0}), kBlue);      // blue over red
    EXPECT_EQ(AtWorld(img, {1.7f, 0}), kBlue);
    EXPECT_EQ(AtWorld(img, {0, 5}), kRed);          // white sprite tinted red
    EXPECT_EQ(AtWorld(img, {0, -5}), kGrey);        // camera background
    EXPECT_EQ(AtWorld(img, {0, 1.05f}), kGrey);     // 2 units tall: ends at y = 1

    blue->sortingOrder = -2;
    blue->gameObject()->transform()->localScale = {0.5f, 0.5f, 1};
    img = Frame();
    EXPECT_EQ(AtWorld(img, {0.7f, 0}), kRed);
    EXPECT_EQ(AtWorld(img, {1.4f, 0}), kBlue);      // half size now: x in [0.5, 1.5]
    EXPECT_EQ(AtWorld(img, {1.6f, 0}), kGrey);

    blue->gameObject()->SetActive(false);
    img = Frame();
    EXPECT_EQ(AtWorld(img, {1.4f, 0}), kGrey);
}

TEST_F(SceneDraw, UiCanvasDrawsOverTheWorld) {
    WriteSolidPng(spriteDir, "red", 600, 600, kRed);
    WriteSolidPng(spriteDir, "blue", 64, 64, kBlue);
    StartPipeline();
    MakeCamera();
    MakeSprite("World", "red", {0, 0}, 100);
    Canvas* canvas = uitest::MakeCanvas();
    uitest::MakeImage("Plain", canvas->transform(), {0, 0}, {200, 200})->SetColor(Color::FromRGBA(0x00ff00ff));
    uitest::MakeImage("Icon", canvas->transform(), {200, 200}, {100, 100})->SetSprite("blue");

    PixelImage img = Frame();
    EXPECT_EQ(At(img, uitest::At({0, 0})), kGreen);
    EXPECT_EQ(At(img, uitest::At({200, 200})), kBlue);
    EXPECT_EQ(At(img, uitest::At({-200, -200})), kRed);    // world sprite where no UI is
    EXPECT_EQ(At(img, uitest::At({0, 400})), kGrey);
}

TEST_F(SceneDraw, MissingSpriteDrawsMagentaAndWarnsOncePerName) {
    StartPipeline();
    MakeCamera();
    MakeSprite("A", "no_such_sprite", {-2, 0});
    MakeSprite("B", "no_such_sprite", {2, 0});
    MakeSprite("C", "../escape", {0, 4});

    PixelImage img;
    for (int i = 0; i < 3; ++i) img = Frame();
    EXPECT_EQ(AtWorld(img, {-2, 0}), kMagenta);
    EXPECT_EQ(AtWorld(img, {2.4f, 0.4f}), kMagenta);  // one unit square
    EXPECT_EQ(AtWorld(img, {2.6f, 0}), kGrey);
    EXPECT_EQ(AtWorld(img, {0, 4}), kMagenta);
    EXPECT_EQ(WarningsAbout("no_such_sprite"), 1);
    EXPECT_EQ(WarningsAbout("../escape"), 1);
}

TEST_F(SceneDraw, FlipAndRotationTurnAboutTheManifestPivot) {
    // 200x100: left half red, right half green; its pivot is the middle of the left edge.
    WritePng(spriteDir, "bar", 200, 100, [](int x, int) { return x < 100 ? 0xff0000ffu : 0x00ff00ffu; });
    std::ofstream(spriteDir / "sprites.txt") << "# test manifest\nbar bar.svg 200 100 pivot 0 50\n";
    StartPipeline();
    MakeCamera();
    SpriteRenderer* bar = MakeSprite("Bar", "bar", {0, 0});

    struct Case {
        bool flipX;
        float rotation;
        Vec2 probe;
        uint32_t expected;
    };
    const Case cases[] = {
        {false, 0, {0.5f, 0}, kRed},   {false, 0, {1.5f, 0}, kGreen},  {false, 0, {-0.5f, 0}, kGrey},
        {true, 0, {-0.5f, 0}, kRed},   {true, 0, {-1.5f, 0}, kGreen},  {true, 0, {0.5f, 0}, kGrey},
        {false, 90, {0, 0.5f}, kRed},  {false, 90, {0, 1.5f}, kGreen}, {false, 90, {0.6f, 0.5f}, kGrey},
        {false, 45, {0.5f, 0.5f}, kRed},
    };
    for (const Case& c : cases) {
        bar->flipX = c.flipX;
        bar->transform()->localEulerAngles = {0, 0, c.rotation};
        PixelImage img = Frame();
        EXPECT_EQ(AtWorld(img, c.probe), c.expected)
            << "flipX " << c.flipX << " rotation " << c.rotation << " at " << c.probe.x << "," << c.probe.y;
    }
}

TEST_F(SceneDraw, SlicedSpriteKeepsItsCorners) {
    // 30x30: 10-pixel red corners, green edges, blue centre.
    WritePng(spriteDir, "panel", 30, 30, [](int x, int y) {
        const bool ex = x < 10 || x >= 20, ey = y < 10 || y >= 20;
        return ex && ey ? 0xff0000ffu : (ex || ey ? 0x00ff00ffu : 0x0000ffffu);
    });
    std::ofstream(spriteDir / "sprites.txt") << "panel panel.svg 30 30 slice 10 10 10 10\n";
    OffscreenRenderer& r = StartPipeline();
    r.BeginFrame(Color::black());
    SpriteDraw d;
    d.sprite = "panel";
    d.center = {540, 960};
    d.size = {600, 300};
    d.sliced = true;
    d.borderScale = 3;  // corners 30 canvas units
    r.DrawSprite(d);
    PixelImage img;
    ASSERT_TRUE(r.ReadPixels(img));
    const float left = 240, top = 1110, bottom = 810;
    struct Probe {
        Vec2 at;
        uint32_t expected;
    };
    const Probe probes[] = {
        {{left + 12, top - 12}, kRed},       {{left + 12, bottom + 12}, kRed},     {{left + 588, top - 12}, kRed},
        {{left + 50, top - 12}, kGreen},     {{left + 12, 960}, kGreen},           {{left + 588, 960}, kGreen},
        {{540, 960}, kBlue},                 {{left + 50, 960}, kBlue},            {{left - 12, 960}, kBlack},
    };
    for (const Probe& p : probes) EXPECT_EQ(At(img, p.at), p.expected) << p.at.x << "," << p.at.y;
}

TEST_F(SceneDraw, ShrunkSpriteAveragesItsPixels) {
    // A fine red/blue checker shown at an eighth of its size reads as purple, not as one of them.
    WritePng(spriteDir, "checker", 400, 400,
             [](int x, int y) { return ((x / 2 + y / 2) % 2) ? 0xff0000ffu : 0x0000ffffu; });
    StartPipeline();
    MakeCamera();
    MakeSprite("Checker", "checker", {0, 0})->SetSize({1, 1});
    PixelImage img = Frame();
    for (Vec2 p : {Vec2{0, 0}, Vec2{0.3f, -0.2f}, Vec2{-0.4f, 0.4f}}) {
        uint32_t c = AtWorld(img, p);
        EXPECT_NEAR(static_cast<int>(c >> 16), 0x80, 0x20) << std::hex << c;
        EXPECT_NEAR(static_cast<int>(c & 0xff), 0x80, 0x20) << std::hex << c;
    }
}

TEST_F(SceneDraw, TheScreenFillsTheOutputsShapeAndBarsComeOnlyBeyondIt) {
    WriteSolidPng(spriteDir, "red", 100, 100, kRed);
    struct Case {
        int w, h;
        int barX, barY;      // a pixel on a bar
        int insideX, insideY;  // a pixel of the screen, off the sprite
    };
    const Case cases[] = {
        {800, 960, 10, 480, 200, 100},   // wider than 3:4: bars left and right
        {400, 1000, 200, 10, 200, 40},   // taller than 9:21: bars above and below
        {540, 1200, -1, -1, 270, 2},     // 9:20: filled to the top edge
        {720, 960, -1, -1, 2, 480},      // 3:4: filled to the side
        {1080, 1920, -1, -1, 100, 100},  // exact fit: no bars
    };
    for (const Case& c : cases) {
        OffscreenRenderer& r = StartPipeline(c.w, c.h);
        MakeCamera();
        MakeSprite("Red", "red", {0, 0});
        PixelImage img = Frame();
        ASSERT_EQ(img.width, c.w);
        EXPECT_EQ(Rgb(img.At(c.w / 2, c.h / 2)), kRed) << c.w << "x" << c.h;  // world origin at the centre
        if (c.barX >= 0) {
            EXPECT_EQ(Rgb(img.At(c.barX, c.barY)), kBlack) << c.w << "x" << c.h;
        }
        EXPECT_EQ(Rgb(img.At(c.insideX, c.insideY)), kGrey) << c.w << "x" << c.h;
        // Canvas corners land on the viewport's corners.
        Rect v = r.canvasViewport();
        EXPECT_NEAR(v.width / v.height, 1080.f / 1920.f, 0.01f);
        EXPECT_NEAR(v.x * 2 + v.width, static_cast<float>(c.w), 1.f);
        Engine::Reset();
    }
}

TEST_F(SceneDraw, OverlayPassesDrawOnTopInOrderAndEndWithTheirHandle) {
    StartPipeline();
    MakeCamera();
    OverlayPass late = pipeline->AddOverlayPass([](Renderer& r) { r.FillRect({0, 0, 1080, 1920}, Color::FromRGBA(0x0000ffff)); }, 5);
    OverlayPass early = pipeline->AddOverlayPass([](Renderer& r) {
        r.FillRect({0, 0, 1080, 1920}, Color::FromRGBA(0xff0000ff));
        // Clipped to the top half only.
        r.SetClipRect({0, 960, 1080, 960});
        r.FillRect({0, 0, 1080, 1920}, Color::FromRGBA(0x00ff00ff));
    });
    PixelImage img = Frame();
    EXPECT_EQ(At(img, {540, 500}), kBlue);

    late.Remove();
    img = Frame();
    EXPECT_EQ(At(img, {540, 1500}), kGreen);
    EXPECT_EQ(At(img, {540, 500}), kRed);

    { OverlayPass gone = std::move(early); }
    img = Frame();
    EXPECT_EQ(At(img, {540, 500}), kGrey);
}

TEST_F(SceneDraw, ScreenshotWritesThePngOfTheLastFrame) {
    WriteSolidPng(spriteDir, "red", 200, 200, kRed);
    StartPipeline();
    MakeCamera();
    MakeSprite("Red", "red", {0, 0});
    RunFrames(2);
    const std::string path = (dataFolder / "shot.png").string();
    ASSERT_TRUE(pipeline->renderer().SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    auto px = [&](int x, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch)[x]; };
    EXPECT_EQ(px(270, 480), 0xff0000ffu);
    EXPECT_EQ(px(10, 10), 0x404040ffu);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    EXPECT_FALSE(pipeline->renderer().SaveScreenshot((dataFolder / "no_such_dir" / "x.png").string()));
    EXPECT_TRUE(Logged(LogLevel::Error, "no_such_dir"));
}

TEST_F(SceneDraw, NullBackendCountsDrawsAndStillReportsMissingSprites) {
    pipeline = std::make_unique<RenderPipeline>(std::make_unique<NullRenderer>());
    pipeline->Install();
    MakeCamera();
    MakeSprite("A", "absent", {0, 0});
    MakeSprite("Far", "absent", {100, 0});  // off camera: not drawn
    RunFrames(2);
    EXPECT_EQ(pipeline->renderer().stats().frames, 2);
    EXPECT_EQ(pipeline->renderer().stats().sprites, 2);
    EXPECT_EQ(WarningsAbout("absent"), 1);
    EXPECT_FALSE(pipeline->renderer().SaveScreenshot((dataFolder / "x.png").string()));
    EXPECT_TRUE(Logged(LogLevel::Error, "--render"));
}

TEST_F(SceneDraw, BlendingAndTintAgreeWhetherCopiedStraightOrTurned) {
    // Straight copies (scaled or not) are blended by our own loops, turned ones by SDL: both must
    // give the same colours.
    WritePng(spriteDir, "glass", 200, 200, [](int, int) { return 0xff000080u; });  // red, half covering
    WriteSolidPng(spriteDir, "white", 200, 200, kWhite);
    StartPipeline();
    MakeCamera(Color::FromRGBA(0x0000ffff));
    SpriteRenderer* sr = MakeSprite("S", "glass", {0, 0});
    struct Case {
        const char* sprite;
        Color color;
        uint32_t expected;
    };
    const Case cases[] = {
        {"glass", Color::white(), 0x80007f},
        {"white", Color::FromRGBA(0x00ff0080), 0x00807f},  // tint and fade
        {"white", Color::FromRGBA(0xffffff80), 0x8080ff},  // a solid sprite fading
        {"white", Color::FromRGBA(0xff8000ff), 0xff8000},  // tint only
    };
    const float rotations[] = {0, 90};
    const float scales[] = {1, 0.7f};
    for (const Case& c : cases)
        for (float rot : rotations)
            for (float scale : scales) {
                sr->sprite = c.sprite;
                sr->color = c.color;
                sr->transform()->localEulerAngles = {0, 0, rot};
                sr->transform()->localScale = {scale, scale, 1};
                const uint32_t got = AtWorld(Frame(), {0.2f, 0.3f});
                for (int shift : {16, 8, 0})
                    EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff), static_cast<int>((c.expected >> shift) & 0xff), 2)
                        << c.sprite << " rot " << rot << " scale " << scale << " got " << std::hex << got;
            }
}

// Backdrop art carries on over the screen beyond the canvas: edge rows above and below, mirrored
// sides left and right; plain sprites stay within their own size.
TEST_F(SceneDraw, BackdropArtCarriesOnOverATallerOrWiderScreen) {
    // Left half red, right half blue; the top row green, the bottom row white.
    WritePng(spriteDir, "scene", 108, 192, [](int x, int y) -> uint32_t {
        if (y == 0) return kGreen << 8 | 0xff;
        if (y == 191) return kWhite << 8 | 0xff;
        return (x < 54 ? kRed : kBlue) << 8 | 0xff;
    });
    struct Case {
        int w, h;
        Vec2 canvasPoint;  // off the canvas, on the screen
        uint32_t backdrop;
    };
    const Case cases[] = {
        {540, 1170, {540, 2000}, kGreen},   // above: the top row
        {540, 1170, {540, -100}, kWhite},   // below: the bottom row
        {720, 960, {-60, 960}, kRed},       // left: the left edge, mirrored
        {720, 960, {1140, 960}, kBlue},     // right: the right edge, mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.canvasPoint.x << "," << c.canvasPoint.y);
        StartPipeline(c.w, c.h);
        MakeCamera();
        SpriteRenderer* art = MakeSprite("Scene", "scene", {0, 0});
        art->SetSize({10.8f, 19.2f});
        art->backdrop = true;
        PixelImage img = Frame();
        EXPECT_EQ(At(img, c.canvasPoint), c.backdrop);
        EXPECT_EQ(At(img, {270, 960}), kRed);  // the art itself as it was
        art->backdrop = false;
        img = Frame();
        EXPECT_EQ(At(img, c.canvasPoint), kGrey);
        Engine::Reset();
    }
}

TEST_F(SceneDraw, RasterSmallerThanItsManifestDrawsAtTheManifestSize) {
    // Both rasterised at half their listed size, as the page's art is.
    WritePng(spriteDir, "bar", 100, 50, [](int x, int) { return x < 50 ? 0xff0000ffu : 0x00ff00ffu; });
    WritePng(spriteDir, "panel", 15, 15, [](int x, int y) {
        const bool ex = x < 5 || x >= 10, ey = y < 5 || y >= 10;
        return ex && ey ? 0xff0000ffu : (ex || ey ? 0x00ff00ffu : 0x0000ffffu);
    });
    std::ofstream(spriteDir / "sprites.txt") << "bar bar.svg 200 100 pivot 0 50\npanel panel.svg 30 30 slice 10 10 10 10\n";
    OffscreenRenderer& r = StartPipeline();
    MakeCamera();
    MakeSprite("Bar", "bar", {0, 0});
    EXPECT_EQ(SpriteLibrary::Find("bar").width, 200);
    PixelImage img = Frame();
    EXPECT_EQ(AtWorld(img, {0.5f, 0}), kRed);
    EXPECT_EQ(AtWorld(img, {1.5f, 0}), kGreen);  // two units wide, as listed
    EXPECT_EQ(AtWorld(img, {2.1f, 0}), kGrey);
    EXPECT_EQ(AtWorld(img, {1.5f, 0.45f}), kGreen);

    r.BeginFrame(Color::black());
    SpriteDraw d;
    d.sprite = "panel";
    d.center = {540, 960};
    d.size = {600, 300};
    d.sliced = true;
    d.borderScale = 3;  // corners 30 canvas units, from 5 raster pixels
    r.DrawSprite(d);
    ASSERT_TRUE(r.ReadPixels(img));
    const float left = 240, top = 1110;
    struct Probe {
        Vec2 at;
        uint32_t expected;
    };
    const Probe probes[] = {
        {{left + 12, top - 12}, kRed}, {{left + 50, top - 12}, kGreen}, {{left + 12, 960}, kGreen},
        {{540, 960}, kBlue},           {{left + 50, 960}, kBlue},       {{left - 12, 960}, kBlack},
    };
    for (const Probe& p : probes) EXPECT_EQ(At(img, p.at), p.expected) << p.at.x << "," << p.at.y;
}
