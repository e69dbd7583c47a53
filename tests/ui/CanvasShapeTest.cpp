// The canvas on screens of other shapes: stretched panels fill the screen, centred widgets keep
// their place on the 1080x1920 layout, pinned ones keep to the safe area's edge, and a touch at a
// widget's screen point reaches it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Screen.h"
#include "platform/ui/KeyFocus.h"
#include "support/UiTestSupport.h"

namespace {
class CanvasShape : public EngineFixture {
protected:
    void TearDown() override {
        Screen::SetSize(1080, 1920);
        Screen::SetSafeArea(std::nullopt);
        EngineFixture::TearDown();
    }
};

TEST_F(CanvasShape, PanelsFillTheScreenWhilePinnedWidgetsKeepToItsSafeEdges) {
    struct Case {
        const char* what;
        Vec2 pixels;                    // the output's size
        std::optional<Rect> safe;       // screen points
        Rect screen;                    // the screen in canvas units
        float topY, bottomY;            // canvas centres of the pinned widgets
    };
    const Case cases[] = {
        {"9:16", {540, 960}, {}, {0, 0, 1080, 1920}, 1810, 260},
        {"9:19.5", {1080, 2340}, {}, {0, -210, 1080, 2340}, 2020, 50},
        {"9:19.5 with a notch and a home bar", {1080, 2340}, Rect{0, 60, 1080, 2140}, {0, -210, 1080, 2340}, 1880, 110},
        {"3:4", {1536, 2048}, {}, {-180, 0, 1440, 1920}, 1810, 260},
        {"beyond 9:21: bars", {400, 1000}, {}, {0, -300, 1080, 2520}, 2110, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetShape(c.pixels);
        Screen::SetSafeArea(c.safe);
        Canvas* canvas = uitest::MakeCanvas();
        auto* panel = GameObject::Create("Panel", canvas->transform());
        RectTransform::Ensure(panel)->Stretch();
        Button* top = uitest::MakeButton("Top", panel->transform(), {-330, 850}, {340, 110});
        Button* bottom = uitest::MakeButton("Bottom", panel->transform(), {0, -700}, {320, 170});
        Button* middle = uitest::MakeButton("Middle", panel->transform(), {0, -200});
        Canvas::PinToTop(top->gameObject());
        Canvas::PinToBottom(bottom->gameObject());
        RunFrames(1);

        const Rect filled = RectTransform::Ensure(panel)->CanvasBounds();
        EXPECT_FLOAT_EQ(filled.x, c.screen.x);
        EXPECT_FLOAT_EQ(filled.y, c.screen.y);
        EXPECT_FLOAT_EQ(filled.width, c.screen.width);
        EXPECT_FLOAT_EQ(filled.height, c.screen.height);
        EXPECT_EQ(RectTransform::Ensure(middle->gameObject())->CanvasCenter(), (Vec2{540, 760}));
        EXPECT_NEAR(RectTransform::Ensure(top->gameObject())->CanvasCenter().y, c.topY, 1e-3);
        EXPECT_NEAR(RectTransform::Ensure(bottom->gameObject())->CanvasCenter().y, c.bottomY, 1e-3);

        // The keys reach them all, the ones out at the edges too.
        const std::vector<GameObject*> keys = KeyFocus::Candidates();
        for (Button* b : {top, bottom, middle})
            EXPECT_NE(std::find(keys.begin(), keys.end(), b->gameObject()), keys.end()) << b->gameObject()->name;

        // A finger at each widget's screen point presses that widget.
        int clicks = 0;
        for (Button* b : {top, bottom, middle}) b->onClick.AddListener(b, [&clicks] { ++clicks; });
        for (Button* b : {top, bottom, middle}) {
            clicks = 0;
            const Vec2 screen = Canvas::CanvasToScreen(RectTransform::Ensure(b->gameObject())->CanvasCenter());
            EXPECT_GE(screen.x, 0);
            EXPECT_GE(screen.y, 0);
            EXPECT_LE(screen.x, Screen::size().x);
            EXPECT_LE(screen.y, Screen::size().y);
            Input::PointerDown(screen);
            RunFrames(1);
            Input::PointerUp();
            RunFrames(1);
            EXPECT_EQ(clicks, 1) << b->gameObject()->name;
        }
        Engine::Reset();
    }
}

}  // namespace
