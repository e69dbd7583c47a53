/*
 * Plays animation clips on game time and checks the transforms and sprites they leave behind. One
 * board is triggered twice in a row: the first clip has no follow-up and stays on its last
 * keyframe, the second passes on to a state that runs a callback. Captured log lines then show how
 * a trigger with no matching clip or state is handled.
 */
#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"

using namespace uitest;

namespace {
class AnimatorStates : public EngineFixture {};
}  // namespace

TEST_F(AnimatorStates, TriggerPlaysAClipOnGameTimeAndHoldsOrMovesOn) {
    auto* board = GameObject::Create("BoardAnimator");
    auto* cat = GameObject::Create("Cat", board->transform());
    cat->AddComponent<SpriteRenderer>()->sprite = "cat_idle";
    auto* anim = board->AddComponent<Animator>();
    anim->AddClip(AnimationClip::Named("In")
                      .Vector("", AnimProperty::LocalPosition, {{0, {0, 600, 0}}, {0.5f, {0, 0, 0}}})
                      .Vector("", AnimProperty::LocalScale, {{0, {0.5f, 0.5f, 1}}, {0.5f, {1, 1, 1}}}));
    // This clip acts on the child named Cat, while the empty path in the clip above means the
    // animator's own object.
    anim->AddClip(AnimationClip::Named("HitBall")
                      .Sprites("Cat", {{0, "cat_swing"}, {0.2f, "cat_idle"}})
                      .Scalar("Cat", AnimProperty::LocalRotationZ, {{0, 0}, {0.1f, -30}, {0.2f, 0}})
                      .Then("Idle"));
    int idleEntered = 0;
    anim->AddState("Idle", [&](Animator&) { ++idleEntered; });
    RunFrames(1);

    anim->SetTrigger("In");
    EXPECT_EQ(board->transform()->localPosition, (Vec3{0, 600, 0}));  // the first frame at once
    RunSeconds(0.25);
    // Halfway through the 0.5 s clip, y has gone from 600 to 300 and the scale from 0.5 to 0.75.
    EXPECT_NEAR(board->transform()->localPosition.y, 300, 1);
    EXPECT_NEAR(board->transform()->localScale.x, 0.75f, 0.01f);
    RunSeconds(0.5);
    EXPECT_EQ(board->transform()->localPosition, Vec3::zero());  // held at the end
    EXPECT_FALSE(anim->isPlaying());

    anim->SetTrigger("HitBall");
    EXPECT_EQ(cat->GetComponent<SpriteRenderer>()->sprite, "cat_swing");
    RunSeconds(0.1);
    EXPECT_NEAR(cat->transform()->localEulerAngles.z, -30, 0.5f);
    EXPECT_EQ(idleEntered, 0);
    // Together with the 0.1 s above this makes 0.25 s, past the last keyframe at 0.2 s, so Idle
    // has been entered.
    RunSeconds(0.15);
    EXPECT_EQ(cat->GetComponent<SpriteRenderer>()->sprite, "cat_idle");
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(idleEntered, 1);
}

TEST_F(AnimatorStates, UnknownTriggerIsReportedOnce) {
    auto* anim = GameObject::Create("Cat")->AddComponent<Animator>();
    anim->SetTrigger("HitBall2");
    anim->SetTrigger("HitBall2");
    int warnings = 0;
    // The comparison adds 1 only for a warning that names the trigger.
    for (auto& l : Debug::Captured()) warnings += l.level == LogLevel::Warning && l.text.find("HitBall2") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(anim->currentState(), "");
}
