#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "platform/ui/ScrollRect.h"
#include "../render/RenderTestSupport.h"

using namespace rendertest;

namespace {
class UiMaskDraw : public RenderFixture {};
}  // namespace

TEST_F(UiMaskDraw, MaskedChildrenStayInsideTheMaskWhenDrawn) {
    StartPipeline();
    MakeCamera();
    Canvas* canvas = uitest::MakeCanvas();
    auto* view = uitest::MakeRect("Scroll", canvas->transform(), {0, 0}, {400, 400});
    view->AddComponent<RectMask2D>();
    // A tall green row sticking out of the view at the top and bottom.
    uitest::MakeImage("Row", view->transform(), {0, 0}, {200, 1000})->SetColor(Color::FromRGBA(0x00ff00ff));
    // Drawn after the masked subtree, unclipped.
    uitest::MakeImage("Badge", canvas->transform(), {0, 400}, {100, 100})->SetColor(Color::FromRGBA(0x0000ffff));

    PixelImage img = Frame();
    EXPECT_EQ(At(img, uitest::At({0, 0})), kGreen);
    EXPECT_EQ(At(img, uitest::At({0, 180})), kGreen);
    EXPECT_EQ(At(img, uitest::At({0, 300})), kGrey);   // outside the view: clipped
    EXPECT_EQ(At(img, uitest::At({0, -300})), kGrey);
    EXPECT_EQ(At(img, uitest::At({0, 420})), kBlue);   // clipping ended with the subtree
}
