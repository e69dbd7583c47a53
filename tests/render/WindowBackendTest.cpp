/*
 * Draws frames at several window sizes and checks that the canvas keeps its shape between black
 * bars and that window points map back to canvas points.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderTestSupport.h"
#include "platform/render/WindowRenderer.h"

using namespace rendertest;

namespace {
// SDL's dummy video driver: a real window object and renderer with no display.
class WindowBackend : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Has to be set before the renderer starts SDL's video, which picks its driver then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    void TearDown() override {
        RenderFixture::TearDown();
        // Hints are process-wide, so later tests would otherwise inherit the dummy driver.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
};
}  // namespace

TEST_F(WindowBackend, LetterboxesTheCanvasAndMapsWindowPointsBack) {
    RendererOptions o;
    o.backend = RenderBackend::Window;
    o.targetFrameRate = 0;
    auto r = CreateRenderer(o);
    ASSERT_NE(r, nullptr);
    auto* window = static_cast<WindowRenderer*>(r.get());
    EXPECT_EQ(r->outputSize(), (Vec2{540, 960}));

    struct Case {
        int w, h;
        Vec2 windowPoint, canvasPoint;
    };
    // Window y runs down and canvas y up, at two canvas units per point. In the 800 wide window
    // (400, 240) gives x = (400 - 130) * 2 = 540 and y = (960 - 240) * 2 = 1440.
    const Case cases[] = {
        {540, 960, {270, 480}, {540, 960}},
        {540, 960, {0, 0}, {0, 1920}},
        {800, 960, {130, 960}, {0, 0}},        // bars of 130 points each side
        {800, 960, {400, 240}, {540, 1440}},
        {540, 1200, {270, 120}, {540, 1920}},  // bars of 120 points above and below
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(window->window(), c.w, c.h);
        r->BeginFrame(Color::white());
        PixelImage img;
        ASSERT_TRUE(r->ReadPixels(img));
        ASSERT_EQ(img.width, c.w);
        EXPECT_EQ(Rgb(img.At(c.w / 2, c.h / 2)), kWhite);
        // The corner pixel is canvas only when the window is exactly 9:16; otherwise it lies in a
        // bar.
        EXPECT_EQ(Rgb(img.At(2, 2)), c.w * 16 == c.h * 9 ? kWhite : kBlack) << c.w << "x" << c.h;
        r->Present();
        const Vec2 got = window->WindowToCanvas(c.windowPoint);
        EXPECT_NEAR(got.x, c.canvasPoint.x, 2.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(got.y, c.canvasPoint.y, 2.5f) << c.w << "x" << c.h;
    }
}
