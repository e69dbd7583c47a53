/*
 * Compares computed canvas rectangles with values worked out by hand. The canvas is 1080 by 1920
 * with y pointing up, so a top edge is y plus height. Anchors, pivot and offsets are tried first
 * on a fixed parent, then the parent is resized, and finally scale, rotation and margins are
 * applied. Bounds are read straight after a change, without running a frame.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"

using namespace uitest;

namespace {

struct LayoutCase {
    const char* name;
    // sizeDelta is added to the span between the anchors, so it is the full size when they
    // coincide and a difference when they stretch.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // canvas bounds, parent is a 1000x500 rect centred on the canvas
};

class RectTransformLayout : public EngineFixture {};

}  // namespace

// The pivot point lands on the anchor reference plus anchoredPosition. For the 10 unit inset the
// width is 1000 - 20 = 980, centred on 540, which gives x = 50. For half anchors the span runs
// from 290 to 790, hence 500 wide.
TEST_F(RectTransformLayout, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // Parent spans x 40..1040, y 710..1210.
    const LayoutCase cases[] = {
        {"centred fixed size", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {490, 935, 100, 50}},
        {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, -20}, {500, 915, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {0, 0}, {40, 1160, 100, 50}},
        {"bottom-right, pivot centre", {1, 0}, {1, 0}, {.5f, .5f}, {100, 50}, {0, 0}, {990, 685, 100, 50}},
        {"stretch both, inset 10", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {50, 720, 980, 480}},
        {"stretch width, top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 80}, {0, 0}, {40, 1130, 1000, 80}},
        {"stretch height, pivot left", {0, 0}, {0, 1}, {0, .5f}, {30, 0}, {5, 0}, {45, 710, 30, 500}},
        {"half anchors", {.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, 100}, {0, 0}, {290, 910, 500, 100}},
    };
    Canvas* canvas = MakeCanvas();
    GameObject* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {1000, 500});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create(c.name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax).SetPivot(c.pivot).SetSize(c.sizeDelta).SetPosition(c.anchoredPosition);
        Rect r = rt->CanvasBounds();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3);
    }
}

TEST_F(RectTransformLayout, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    Canvas* canvas = MakeCanvas();
    auto* panel = RectTransform::Ensure(GameObject::Create("Panel", canvas->transform()));
    panel->Stretch();
    auto* top = RectTransform::Ensure(GameObject::Create("Top", panel->transform()));
    top->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, 100});
    EXPECT_NEAR(top->CanvasBounds().y + top->CanvasBounds().height, 1920, 1e-3);
    // Shrink the panel from the top by 120 (what a notch adjustment does).
    panel->sizeDelta.y = -120;
    panel->SetAnchoredPosition({0, -60});
    EXPECT_NEAR(top->CanvasBounds().y + top->CanvasBounds().height, 1800, 1e-3);
    EXPECT_NEAR(top->CanvasBounds().width, 1080, 1e-3);
}

TEST_F(RectTransformLayout, ScaleAndRotationTurnAboutThePivot) {
    Canvas* canvas = MakeCanvas();
    auto* rt = RectTransform::Ensure(GameObject::Create("Box", canvas->transform()));
    rt->SetSize({200, 100});
    rt->transform()->localScale = {0.5f, 0.5f, 1};
    EXPECT_NEAR(rt->CanvasBounds().width, 100, 1e-3);
    EXPECT_NEAR(rt->CanvasCenter().x, 540, 1e-3);
    rt->transform()->localScale = Vec3::one();
    rt->transform()->localEulerAngles.z = 90;
    // Bounds are the upright box around the turned rectangle, so 200 by 100 becomes 100 by 200.
    Rect r = rt->CanvasBounds();
    EXPECT_NEAR(r.width, 100, 1e-3);
    EXPECT_NEAR(r.height, 200, 1e-3);
    // After the turn the half height is 100 and the half width 50: 90 up is inside, 90 to the
    // right is outside.
    EXPECT_TRUE(rt->ContainsCanvasPoint({540, 960 + 90}));
    EXPECT_FALSE(rt->ContainsCanvasPoint({540 + 90, 960}));
    // A collapsed rectangle (scale 0, as a closed popup) contains nothing.
    rt->transform()->localScale = Vec3::zero();
    EXPECT_FALSE(rt->ContainsCanvasPoint({540, 960}));
}

TEST_F(RectTransformLayout, StretchWithMarginsInsetsEachSide) {
    Canvas* canvas = MakeCanvas();
    auto* rt = RectTransform::Ensure(GameObject::Create("Inset", canvas->transform()));
    // The margins are left, right, top and bottom: 1080 - 20 = 1060 and 1920 - 30 = 1890. The
    // corner pivot checks that the insets hold when the pivot is not central.
    rt->SetPivot({0, 1}).Stretch(10, 20, 30, 40);
    Rect r = rt->CanvasBounds();
    EXPECT_NEAR(r.x, 10, 1e-3);
    EXPECT_NEAR(r.x + r.width, 1060, 1e-3);
    EXPECT_NEAR(r.y, 40, 1e-3);
    EXPECT_NEAR(r.y + r.height, 1890, 1e-3);
}
