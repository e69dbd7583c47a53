#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/FirstWindowSize.h"
#include "platform/render/WindowRenderer.h"

TEST(FirstWindowSize, IsTheLargestPortraitWindowWithinNineTenthsOfTheDisplay) {
    struct Case {
        WindowSize wanted, usable, expected;
    };
    const Case cases[] = {
        {{540, 960}, {800, 600}, {297, 528}},
        {{540, 960}, {1366, 768}, {387, 688}},
        {{540, 960}, {1366, 741}, {369, 656}},     // a panel's height off 768
        {{540, 960}, {1920, 1080}, {540, 960}},    // 972 of 1080: the default fits
        {{540, 960}, {2560, 1440}, {540, 960}},    // never larger than asked
        {{540, 960}, {3840, 2160}, {540, 960}},
        {{540, 960}, {1080, 1920}, {540, 960}},
        {{540, 960}, {301, 1080}, {270, 480}},     // a narrow, odd width bounds it
        {{540, 960}, {577, 2160}, {513, 912}},
        {{500, 901}, {1920, 1080}, {495, 880}},    // an odd size asked for: 9:16 within it
        {{540, 960}, {320, 200}, {99, 176}},       // a tiny landscape display
        {{540, 960}, {10, 10}, {9, 16}},           // never nothing
    };
    for (const Case& c : cases) {
        const WindowSize got = FirstWindowSize(c.wanted, c.usable);
        SCOPED_TRACE(testing::Message() << c.usable.width << "x" << c.usable.height);
        EXPECT_EQ(got, c.expected) << got.width << "x" << got.height;
        EXPECT_EQ(got.width * 16, got.height * 9);
        if (c.usable.height >= 160) {
            EXPECT_LE(got.height * 10, c.usable.height * 9);
            EXPECT_LE(got.width * 10, c.usable.width * 9);
        }
    }
}

// SDL's dummy display is 1024x768: the window opens fitted to it and centred on it.
TEST(FirstWindowSize, TheWindowOpensFittedAndCentredOnItsDisplay) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    RendererOptions o;
    o.backend = RenderBackend::Window;
    o.targetFrameRate = 0;
    {
        auto r = WindowRenderer::Create(o);
        ASSERT_NE(r, nullptr);
        SDL_Rect usable{};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
        const WindowSize size = FirstWindowSize({540, 960}, {usable.w, usable.h});
        int w = 0, h = 0, x = 0, y = 0;
        SDL_GetWindowSize(r->window(), &w, &h);
        SDL_GetWindowPosition(r->window(), &x, &y);
        EXPECT_EQ((WindowSize{w, h}), size);
        EXPECT_LE(h * 10, usable.h * 9);
        EXPECT_EQ(x, usable.x + (usable.w - w) / 2);
        EXPECT_EQ(y, usable.y + (usable.h - h) / 2);
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
