/*
 * Drives EffectButtonCtrl2 with pointer events and samples scale and alpha as frames pass. A press
 * eases the targets down by 0.1 in scale and, when enabled, to half their alpha; a release or a
 * finger leaving eases them back to the rest values. Those rest values are settled in the
 * component's first frame, so the order of setup and frames matters.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "ui/common/EffectButtonCtrl2.h"

using namespace uitest;

namespace {
class PressEffect : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        button = MakeButton("PlayButton", canvas->transform(), {0, 0}, {400, 200});
        effect = button->gameObject()->AddComponent<EffectButtonCtrl2>();
        // Lets the component start and take its rest values before a test presses it.
        RunFrames(1);
    }
    Vec3 Scale() const { return button->transform()->localScale; }
    float Alpha() const { return button->GetComponent<Image>()->color.a; }
    Button* button = nullptr;
    EffectButtonCtrl2* effect = nullptr;
};
}  // namespace

TEST_F(PressEffect, ShrinksWhileHeldAndReturnsOnReleaseOrLeaving) {
    struct Case {
        const char* name;
        Vec2 releaseAt;
    };
    // Both cases share one button, so the second also relies on the first having returned to full
    // scale. The button reaches 100 units above its centre, which puts 600 well outside.
    for (const Case c : {Case{"released over it", At({0, 0})}, Case{"finger leaves it", At({0, 600})}}) {
        SCOPED_TRACE(c.name);
        EventSystem::PointerDown(At({0, 0}));
        RunFrames(6);  // 0.1 s: on the way
        EXPECT_LT(Scale().x, 1);
        EXPECT_GT(Scale().x, 0.9f);
        RunSeconds(0.15);
        EXPECT_NEAR(Scale().x, 0.9f, 1e-5);
        EXPECT_NEAR(Scale().y, 0.9f, 1e-5);
        EXPECT_FLOAT_EQ(Scale().z, 1);
        EventSystem::PointerMove(c.releaseAt);
        EventSystem::PointerUp(c.releaseAt);
        RunSeconds(0.25);
        EXPECT_EQ(Scale(), Vec3::one());
    }
}

TEST_F(PressEffect, PressingAgainDuringTheReturnStartsFromWhereItIs) {
    EventSystem::PointerDown(At({0, 0}));
    RunSeconds(0.25);
    EventSystem::PointerUp(At({0, 0}));
    RunFrames(6);  // half-way back
    // The bounds are asserted first because the checks after the second press mean nothing unless
    // the return is still under way.
    float mid = Scale().x;
    ASSERT_GT(mid, 0.9f);
    ASSERT_LT(mid, 1);
    EventSystem::PointerDown(At({0, 0}));
    RunFrames(1);
    EXPECT_LT(Scale().x, mid);  // heading down again from `mid`, no jump to 1
    EXPECT_GT(Scale().x, 0.9f);
    RunSeconds(0.25);
    EXPECT_NEAR(Scale().x, 0.9f, 1e-5);
}

TEST_F(PressEffect, ConstantAlphaDimsToHalfAndRestores) {
    effect->useAlpha = true;
    effect->useConstantAlpha = true;
    // The first frame has already passed, so the rest alpha is handed over here; half of 0.8 gives
    // the 0.4 below.
    effect->UpdateCurrentAlpha(0.8f);
    EventSystem::PointerDown(At({0, 0}));
    RunSeconds(0.25);
    EXPECT_NEAR(Alpha(), 0.4f, 1e-5);
    EventSystem::PointerUp(At({0, 0}));
    RunSeconds(0.25);
    EXPECT_NEAR(Alpha(), 0.8f, 1e-5);
}

TEST_F(PressEffect, RestValuesComeFromTheTargetsAtStart) {
    Canvas* canvas = Canvas::Of(button->gameObject());
    auto* other = MakeButton("BallButton", canvas->transform(), {0, 500}, {200, 200});
    other->transform()->localScale = {2, 2, 1};
    other->GetComponent<Image>()->color.a = 0.6f;
    auto* icon = MakeImage("Icon", other->transform(), {0, 0}, {50, 50});
    auto* e = other->gameObject()->AddComponent<EffectButtonCtrl2>();
    // Set before the first frame, unlike in the test above, so the start reads 0.6 from the image
    // and a press dims it to 0.3.
    e->useAlpha = true;
    e->objBtnScales = {Ref<Transform>(icon->transform())};
    e->scaleOption = ScaleOption{{1.5f, 1.5f, 1}, true};
    RunFrames(1);
    EXPECT_FLOAT_EQ(e->currentA, 0.6f);
    EventSystem::PointerDown(At({0, 500}));
    RunSeconds(0.25);
    EXPECT_NEAR(icon->transform()->localScale.x, 1.4f, 1e-5);  // fixed rest 1.5 + (-0.1)
    EXPECT_EQ(other->transform()->localScale, (Vec3{2, 2, 1}));  // not a target
    EXPECT_NEAR(other->GetComponent<Image>()->color.a, 0.3f, 1e-5);
    EventSystem::PointerUp(At({0, 500}));
}
