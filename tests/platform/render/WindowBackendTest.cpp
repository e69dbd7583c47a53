#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "platform/render/WindowRenderer.h"

using namespace rendertest;

namespace {
// SDL's dummy video driver: a real window object and renderer with no display.
class WindowBackend : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    void TearDown() override {
        RenderFixture::TearDown();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // A window that presents as fast as it is asked.
    std::unique_ptr<Renderer> OpenWindow(std::vector<std::string> firstPictureArt = {}) {
        RendererOptions o;
        o.backend = RenderBackend::Window;
        o.targetFrameRate = 0;
        o.firstPictureArt = std::move(firstPictureArt);
        return CreateRenderer(o);
    }
};
}  // namespace

TEST_F(WindowBackend, FillsTheWindowsShapeLetterboxesBeyondItAndMapsWindowPointsBack) {
    auto r = OpenWindow();
    ASSERT_NE(r, nullptr);
    auto* window = static_cast<WindowRenderer*>(r.get());
    EXPECT_EQ(r->outputSize(), (Vec2{387, 688}));  // the first window fits the dummy's 1024x768 display

    // Screen points: the canvas's units, origin at the bottom-left of the screen the window shows.
    struct Case {
        int w, h;
        Vec2 windowPoint, canvasPoint;
        bool bars;
    };
    const Case cases[] = {
        {540, 960, {270, 480}, {540, 960}, false},
        {540, 960, {0, 0}, {0, 1920}, false},
        {540, 1200, {270, 120}, {540, 2160}, false},  // 9:20: a screen of 1080x2400 points
        {540, 1200, {0, 1200}, {0, 0}, false},
        {720, 960, {0, 960}, {0, 0}, false},          // 3:4: 1440x1920
        {720, 960, {360, 480}, {720, 960}, false},
        {800, 960, {40, 960}, {0, 0}, true},          // wider than 3:4: bars of 40 points each side
        {800, 960, {400, 240}, {720, 1440}, true},
        {400, 1000, {200, 500}, {540, 1260}, true},   // taller than 9:21: bars above and below
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(window->window(), c.w, c.h);
        r->BeginFrame(Color::white());
        r->Present();
        PixelImage img;
        ASSERT_TRUE(r->ReadPixels(img));
        ASSERT_EQ(img.width, c.w);
        EXPECT_EQ(Rgb(img.At(c.w / 2, c.h / 2)), kWhite);
        EXPECT_EQ(Rgb(img.At(2, 2)), c.bars ? kBlack : kWhite) << c.w << "x" << c.h;
        const Vec2 got = window->WindowToCanvas(c.windowPoint);
        EXPECT_NEAR(got.x, c.canvasPoint.x, 2.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(got.y, c.canvasPoint.y, 2.5f) << c.w << "x" << c.h;
    }
}

// Without a GPU (the dummy driver has none) the window composes frames itself, and only when
// what is drawn changed; sprites arrive from the decoders a few frames after they are first asked for.
TEST_F(WindowBackend, ComposesOnlyChangedFramesAndSpritesArriveWithoutBlocking) {
    WriteSolidPng(spriteDir, "green", 64, 64, kGreen);
    auto r = OpenWindow();
    ASSERT_NE(r, nullptr);
    auto* window = static_cast<WindowRenderer*>(r.get());
    ASSERT_TRUE(window->composing()) << r->backendName();

    Color fill = Color::FromRGBA(0xff0000ff);
    bool withSprite = false;
    auto frame = [&] {
        r->BeginFrame(Color::black());
        r->FillRect({0, 0, 540, 960}, fill);
        if (withSprite) {
            SpriteDraw d;
            d.sprite = "green";
            d.center = {800, 1400};
            d.size = {200, 200};
            r->DrawSprite(d);
        }
        r->Present();
        PixelImage img;
        EXPECT_TRUE(r->ReadPixels(img));
        return img;
    };
    PixelImage img = frame();
    EXPECT_EQ(Rgb(Renderer::PixelAtCanvas(img, {100, 100})), kRed);
    const int composed = window->composedFrames();
    frame();
    frame();
    EXPECT_EQ(window->composedFrames(), composed) << "the same picture is not composed again";

    fill = Color::FromRGBA(0x0000ffff);
    img = frame();
    EXPECT_EQ(window->composedFrames(), composed + 1);
    EXPECT_EQ(Rgb(Renderer::PixelAtCanvas(img, {100, 100})), kBlue);

    // The first frame that asks for the sprite does not wait for its decode; a later one shows it.
    withSprite = true;
    img = frame();
    EXPECT_EQ(Rgb(Renderer::PixelAtCanvas(img, {800, 1400})), kBlack);
    for (int i = 0; i < 200 && Rgb(Renderer::PixelAtCanvas(img, {800, 1400})) != kGreen; ++i) {
        SDL_Delay(5);
        img = frame();
    }
    EXPECT_EQ(Rgb(Renderer::PixelAtCanvas(img, {800, 1400})), kGreen);
    EXPECT_EQ(Rgb(Renderer::PixelAtCanvas(img, {100, 100})), kBlue);
}

// The first picture's art is decoded on its own threads from the window's start; whatever the
// list names, the first picture shows every sprite it draws, a broken one as the placeholder.
TEST_F(WindowBackend, FirstPictureShowsItsArtNamedUpFrontOrNot) {
    WriteSolidPng(spriteDir, "green", 64, 64, kGreen);
    WriteSolidPng(spriteDir, "blue", 64, 64, kBlue);
    std::ofstream(spriteDir / "broken.png") << "not a png";
    struct Case {
        const char* sprite;
        std::vector<std::string> named;
        uint32_t shown;
    } const cases[] = {
        {"green", {"green", "blue"}, kGreen},
        {"green", {}, kGreen},
        {"green", {"blue", "missing"}, kGreen},
        {"broken", {"broken"}, kMagenta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        auto r = OpenWindow(c.named);
        ASSERT_NE(r, nullptr);
        r->BeginFrame(Color::black());
        SpriteDraw d;
        d.sprite = c.sprite;
        d.center = {540, 960};
        d.size = {400, 400};
        r->DrawSprite(d);
        r->Present();
        PixelImage img;
        ASSERT_TRUE(r->ReadPixels(img));
        EXPECT_EQ(Rgb(Renderer::PixelAtCanvas(img, {540, 960})), c.shown);
    }
}

// A frame where only sprites or text moved is composed where they were and where they are: the
// rest of the picture stays as it was drawn.
TEST_F(WindowBackend, MovedSpritesAndTextLeaveNothingBehind) {
    WriteSolidPng(spriteDir, "green", 64, 64, kGreen);
    auto r = OpenWindow({"green"});
    ASSERT_NE(r, nullptr);
    Vec2 label{300, 500};
    auto frame = [&](Vec2 at, float degrees) {
        r->BeginFrame(Color::black());
        r->FillRect({0, 0, 1080, 1920}, Color::FromRGBA(0x0000ffff));
        SpriteDraw d;
        d.sprite = "green";
        d.center = at;
        d.size = {200, 120};
        d.rotation = degrees;
        r->DrawSprite(d);
        TextDraw t;
        t.text = "WWWWWW";
        t.fontSize = 90;
        t.color = Color::FromRGBA(0xffffffff);
        t.box = {label.x - 300, label.y - 100, 600, 150};
        r->DrawText(t);
        r->Present();
        PixelImage img;
        EXPECT_TRUE(r->ReadPixels(img));
        return img;
    };
    frame({300, 300}, 0);
    PixelImage img = frame({700, 1500}, 0);
    EXPECT_EQ(Rgb(Renderer::PixelAtCanvas(img, {300, 300})), kBlue);
    label = {750, 1000};  // only the text moves
    img = frame({700, 1500}, 0);
    int textLeft = 0;
    for (float x = 0; x < 600; x += 4)
        for (float y = 400; y < 550; y += 4) textLeft += Rgb(Renderer::PixelAtCanvas(img, {x, y})) != kBlue;
    EXPECT_EQ(textLeft, 0) << "the text's old place";
    EXPECT_EQ(Rgb(Renderer::PixelAtCanvas(img, {700, 1500})), kGreen);
    img = frame({700, 1500}, 90);  // turned in place: its old corners go
    EXPECT_EQ(Rgb(Renderer::PixelAtCanvas(img, {790, 1500})), kBlue);
    EXPECT_EQ(Rgb(Renderer::PixelAtCanvas(img, {700, 1590})), kGreen);
}
