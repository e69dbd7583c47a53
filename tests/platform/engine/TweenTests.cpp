/*
 * Checks tweens and sequences by advancing time and comparing values with ones worked out by hand.
 * The tests create tweens on plain floats or transforms, run frames of 1/60 second, so that 30
 * frames are half a second, and then look at the value, the completion callbacks and whether the
 * handle is still active. Much of the code is about lifetime: what happens to a tween when it is
 * killed, when its target is destroyed, or when a callback does either in the middle of a step.
 * The path test drives Tweens::Step itself for finer time steps, and the ease test needs no engine
 * at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "platform/engine/Tweens.h"
#include "support/EngineFixture.h"

namespace {
class TweenTest : public EngineFixture {
protected:
    GameObject* Make(const char* name = "Ball") { return GameObject::Create(name); }
    // A float tween with no ease, owned by `owner`.
    Tween Linear(Object* owner, float* value, float to, float duration) {
        // The tween writes through `value` as it runs, so the variable must outlive it. With a
        // linear ease the expected values are plain proportions of the elapsed time.
        return Tweens::To(owner, value, to, duration).SetEase(Ease::Linear);
    }
};

// Compares each axis on its own, so eps bounds the error per axis and not the distance.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsAndCallbacksOnOneTimeline) {
    GameObject* owner = Make();
    float a = 0, b = 0, c = 0, d = 0;
    int callbackFrame = -1, completeFrame = -1;
    // The handle is not kept: a sequence runs on without one. Insert ends at 0.75, exactly the
    // current end, so it does not push back the Append that follows.
    Tweens::CreateSequence()
        .Append(Linear(owner, &a, 1, 0.5f))   // 0 .. 0.5
        .Join(Linear(owner, &b, 1, 0.25f))    // 0 .. 0.25
        .AppendInterval(0.25f)                // end moves to 0.75
        .AppendCallback([&] { callbackFrame = Time::frameCount(); })
        .Insert(0.25f, Linear(owner, &c, 1, 0.5f))  // 0.25 .. 0.75
        .Append(Linear(owner, &d, 1, 0.5f))         // 0.75 .. 1.25, starts from what d holds then
        .OnComplete([&] { completeFrame = Time::frameCount(); });
    struct Row {
        int frame;
        float a, b, c, d;
    };
    // Frames are absolute. At frame 30, c has run 0.25 of its 0.5 seconds and stands at 0.5. At
    // frame 60, d is halfway from 5 to 1, which is 3.
    const Row rows[] = {
        {15, 0.5f, 1, 0, 0},
        {30, 1, 1, 0.5f, 0},
        {45, 1, 1, 1, 5},  // d was set to 5 at frame 30; its tween has just begun
        {60, 1, 1, 1, 3},
        {75, 1, 1, 1, 1},
    };
    for (const Row& r : rows) {
        RunFrames(r.frame - Time::frameCount());
        SCOPED_TRACE(r.frame);
        EXPECT_NEAR(a, r.a, 1e-4);
        EXPECT_NEAR(b, r.b, 1e-4);
        EXPECT_NEAR(c, r.c, 1e-4);
        EXPECT_NEAR(d, r.d, 1e-4);
        // Changes d before its tween begins. Had the start value been read when the sequence was
        // built, d would run from 0 and the row for frame 60 would give 0.5.
        if (r.frame == 30) d = 5;
    }
    // 0.75 seconds is frame 45 and 1.25 seconds is frame 75.
    EXPECT_EQ(callbackFrame, 45);
    EXPECT_EQ(completeFrame, 75);
}

TEST_F(TweenTest, LoopsRestartOrBounceAndCompleteAfterTheLastOne) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::array<float, 5> at;  // value at frames 15, 30, 45, 60, 90
        int completeFrame;        // -1: never
    };
    // One loop lasts 30 frames. With Restart, the value at an inner boundary is already the next
    // loop's start, hence 0 at frames 30 and 60, but the last loop stays at its end, 1. With Yoyo,
    // the second loop runs backwards, so two loops finish at 0, and the endless one is back at 1
    // at frame 90 after its third leg.
    const Case cases[] = {
        {"once", 1, LoopType::Restart, {0.5f, 1, 1, 1, 1}, 30},
        {"restart x3", 3, LoopType::Restart, {0.5f, 0, 0.5f, 0, 1}, 90},
        {"yoyo x2", 2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}, 60},
        {"yoyo forever", -1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 1}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Engine::Reset();
        // A field and a transform: the step runs transform tweens on a shorter path.
        GameObject* owner = Make();
        float v = 0;
        int completeFrame = -1, moveCompleteFrame = -1;
        // Frames are counted from here, so the results do not depend on where the frame counter
        // stands after the reset.
        const int start = Time::frameCount();
        Tween t = Linear(owner, &v, 1, 0.5f).SetLoops(k.loops, k.type).OnComplete([&] {
            completeFrame = Time::frameCount() - start;
        });
        Tween move = Tweens::LocalMoveX(owner->transform(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(k.loops, k.type);
        move.OnComplete([&] { moveCompleteFrame = Time::frameCount() - start; });
        const int frames[] = {15, 30, 45, 60, 90};
        for (int i = 0; i < 5; ++i) {
            RunFrames(frames[i] - (Time::frameCount() - start));
            EXPECT_NEAR(v, k.at[i], 1e-4) << "frame " << frames[i];
            EXPECT_NEAR(owner->transform()->localPosition.x, k.at[i], 1e-4) << "frame " << frames[i];
        }
        EXPECT_EQ(completeFrame, k.completeFrame);
        EXPECT_EQ(moveCompleteFrame, k.completeFrame);
        // Only the endless case still has a live tween after frame 90.
        EXPECT_EQ(t.IsActive(), k.completeFrame < 0);
        EXPECT_EQ(move.IsActive(), k.completeFrame < 0);
    }
}

TEST_F(TweenTest, EndlessSequenceRestartsFromItsStartValues) {
    GameObject* emo = Make("CatAngryEmo");
    emo->transform()->localScale = Vec3::one();
    int loopsEnded = 0;
    Sequence pulse = Tweens::CreateSequence()
                         .Append(Tweens::ScaleTo(emo->transform(), 0.6f, 0.5f).SetEase(Ease::Linear))
                         .Append(Tweens::ScaleTo(emo->transform(), 0.5f, 0.5f).SetEase(Ease::Linear))
                         .AppendCallback([&] { ++loopsEnded; })
                         .SetLoops(-1);
    // The first loop goes from 1 to 0.6 by frame 30 and to 0.5 by frame 60. Frame 59 is one frame
    // short of that end, so 0.1 / 30 is left. Frame 75 is halfway through the first leg again: 0.8
    // if the loop restarts from 1, but 0.55 if it went on from 0.5.
    const float expected[][2] = {{30, 0.6f}, {45, 0.55f}, {59, 0.5f + 0.1f / 30}, {75, 0.8f}, {90, 0.6f}};
    for (auto [frame, scale] : expected) {
        RunFrames(static_cast<int>(frame) - Time::frameCount());
        EXPECT_NEAR(emo->transform()->localScale.x, scale, 1e-4) << "frame " << frame;
    }
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(loopsEnded, 1);
    pulse.Kill();
    RunFrames(10);
    // Kill leaves the scale where it was. Ten more frames of the second leg would have brought it
    // to about 0.567.
    EXPECT_NEAR(emo->transform()->localScale.x, 0.6f, 1e-4);
}

TEST_F(TweenTest, CatmullRomPathPassesThroughItsPointsAtSteadySpeed) {
    GameObject* ball = Make();
    const Vec3 start{0, 4, 10}, apex{1.5f, 6, 5}, landing{-2, -6, 0};
    ball->transform()->localPosition = start;
    const Vec3 points[] = {start, apex, landing};  // the first equals the start: skipped
    Tween flight = Tweens::PathTo(ball->transform(), points, 1.f, {PathType::CatmullRom, 10}).SetEase(Ease::Linear);

    float nearestApex = 1e9f, longestStep = 0, shortestStep = 1e9f, furthestOffChord = 0;
    Vec3 previous = start;
    // A thousand steps of a millisecond cover the one-second flight, fine enough to catch the ball
    // close to the apex and to compare the lengths of single steps.
    for (int i = 0; i < 1000; ++i) {
        Tweens::Step(0.001f, 0.001f);
        const Vec3 p = ball->transform()->position();
        nearestApex = std::min(nearestApex, Vec3::Distance(p, apex));
        const float step = Vec3::Distance(p, previous);
        longestStep = std::max(longestStep, step);
        shortestStep = std::min(shortestStep, step);
        // Distance from the straight start-apex chord while on the first stretch.
        if (p.z > apex.z) {
            // Projects the ball onto the chord: t is the fraction along it of the nearest point,
            // and the distance to that point tells how far the path bends away. The z test above
            // works because z falls from 10 to 5 on the first stretch and to 0 on the second.
            const Vec3 chord = apex - start, rel = p - start;
            const float t = (rel.x * chord.x + rel.y * chord.y + rel.z * chord.z) / (chord.Length() * chord.Length());
            furthestOffChord = std::max(furthestOffChord, Vec3::Distance(p, start + chord * t));
        }
        previous = p;
    }
    EXPECT_LT(nearestApex, 0.01f);
    ExpectNear(ball->transform()->position(), landing);
    EXPECT_FALSE(flight.IsActive());
    // Measured at 10 samples a segment the speed ripples a little; by curve parameter instead
    // the long second stretch would be flown more than twice as fast as the first.
    EXPECT_LT(longestStep / shortestStep, 1.4f) << "steady speed along the curve";
    EXPECT_GT(furthestOffChord, 0.1f) << "a curve, not straight segments";

    // Straight segments go through the same points along the chords.
    ball->transform()->localPosition = start;
    Tweens::PathTo(ball->transform(), points, 1.f, {PathType::Linear, 10}).SetEase(Ease::Linear);
    Tweens::Step(0.25f, 0.25f);
    // The legs are about 5.59 and 13.46 long, 19.05 together. A quarter of the time covers 4.76,
    // which is still on the first leg, about 85 percent along it.
    const float firstLeg = Vec3::Distance(start, apex), total = firstLeg + Vec3::Distance(apex, landing);
    ExpectNear(ball->transform()->position(), start + (apex - start) * (0.25f * total / firstLeg), 1e-3f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEndAndCompletesAtOnce) {
    struct Case {
        const char* name;
        bool byTarget;
        bool complete;
    };
    // The same outcome is expected whether the tween is killed through its handle or through its
    // target.
    const Case cases[] = {
        {"handle", false, false},
        {"handle, complete", false, true},
        {"target", true, false},
        {"target, complete", true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* ball = Make();
        GameObject* other = Make("Other");
        int completions = 0;
        Tween t = Tweens::MoveTo(ball->transform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        // Runs on another object, so a kill by target that reached too far would show here.
        Tween bystander = Tweens::MoveTo(other->transform(), {10, 0, 0}, 1.f);
        RunFrames(30);
        // Kill by target returns how many tweens it ended.
        if (k.byTarget) EXPECT_EQ(Tweens::Kill(ball->transform(), k.complete), 1);
        else t.Kill(k.complete);
        EXPECT_EQ(completions, k.complete ? 1 : 0) << "the completion runs inside Kill";
        EXPECT_NEAR(ball->transform()->position().x, k.complete ? 10 : 5, 1e-3);
        EXPECT_FALSE(t.IsActive());
        // Runs well past the original end, so a tween that had survived the kill would move the
        // ball or complete a second time.
        RunFrames(60);
        EXPECT_EQ(completions, k.complete ? 1 : 0);
        EXPECT_NEAR(ball->transform()->position().x, k.complete ? 10 : 5, 1e-3);
        EXPECT_NEAR(other->transform()->position().x, 10, 1e-3) << "other targets keep going";
        EXPECT_FALSE(bystander.IsActive());
        // The engine is not reset between cases, so the objects are removed by hand.
        Object::Destroy(ball);
        Object::Destroy(other);
    }
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensAndSequencesSilently) {
    GameObject* ball = Make("Ball");
    GameObject* cat = Make("Cat");
    int completions = 0;
    Tween alone = Tweens::ScaleTo(ball->transform(), 2.f, 1.f).OnComplete([&] { ++completions; });
    // The two moves have different targets, so the loss of one shows what becomes of the other.
    Sequence both = Tweens::CreateSequence()
                        .Join(Tweens::MoveTo(ball->transform(), {5, 0, 0}, 1.f))
                        .Join(Tweens::MoveTo(cat->transform(), {5, 0, 0}, 1.f).SetEase(Ease::Linear))
                        .OnComplete([&] { ++completions; });
    float catX = 0;
    RunFrames(30);
    Object::Destroy(ball);
    // The cat's position is read one frame after the destroy, once the sequence has had a step in
    // which to notice it.
    RunFrames(1);
    catX = cat->transform()->position().x;
    RunFrames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(both.IsActive());
    EXPECT_FLOAT_EQ(cat->transform()->position().x, catX) << "the rest of the sequence stops too";
    EXPECT_EQ(ErrorCount(), 0);
}

namespace {
// Reads a transform after the frame's tween step, while a destroyed object's memory still lives.
struct LateReader : Component {
    // Raw pointer, set during the tween step and good for that frame only; LateUpdate clears it
    // after one read so that it is not followed once the object is freed.
    Transform* watched = nullptr;
    float x = 0;
    void LateUpdate() override {
        if (watched) x = watched->localPosition.x;
        watched = nullptr;
    }
};
}  // namespace

// The step keeps what it learnt about a target between frames; a change of parent or a destroy
// in the middle of the step must reach the tweens that come after it.
TEST_F(TweenTest, ATargetThatChangesParentOrDiesDuringTheStepIsSeenAtOnce) {
    GameObject* ball = Make("Ball");
    Tweens::MoveTo(ball->transform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear);
    RunFrames(30);
    GameObject* holder = Make("Holder");
    holder->transform()->localPosition = {100, 50, 0};
    // Keeps the world position, so the ball stays at x = 5 while its local x becomes -95.
    ball->transform()->SetParent(holder->transform(), true);
    RunFrames(1);
    // The move aims at a world position. A step that still took the ball for a root object would
    // write 5.17 as its local x and put it at 105.17 in the world.
    ExpectNear(ball->transform()->position(), {10.f * 31 / 60, 0, 0}, 1e-3f);

    // A setter earlier in the same pass destroys the target of a later plain move.
    GameObject* cat = Make("Cat");
    LateReader* reader = Make("Reader")->AddComponent<LateReader>();
    int completions = 0;
    struct Driver {
        float value = 0;
        // Negative until the cat has been destroyed, which also keeps the setter from destroying
        // it twice.
        float xAtDestroy = -1;
        GameObject* cat;
        LateReader* reader;
    } d{0, -1, cat, reader};
    Tweens::To(
        holder, [&d] { return d.value; },
        [&d](float v) {
            d.value = v;
            // The value climbs from 0 to 1 in a second, so the destroy comes about halfway through
            // the cat's move.
            if (v < 0.5f || d.xAtDestroy >= 0) return;
            d.xAtDestroy = d.cat->transform()->localPosition.x;
            d.reader->watched = d.cat->transform();
            Object::Destroy(d.cat);
        },
        1.f, 1.f)
        .SetEase(Ease::Linear);
    // Created after the driving tween, so its turn comes later in the same pass.
    Tween move = Tweens::MoveTo(cat->transform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    RunFrames(60);
    EXPECT_GT(d.xAtDestroy, 0);
    // One more step of the move would have added 10 / 60, about 0.17, to x.
    EXPECT_FLOAT_EQ(reader->x, d.xAtDestroy) << "the move stopped in the pass that destroyed its target";
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ErrorCount(), 0);
}

// Enough tweens for the step to read its records ahead, with targets dying between frames and
// their objects freed.
TEST_F(TweenTest, ThousandsOfTweensKeepTheirLifetimeRulesWhileTargetsDie) {
    constexpr int kCount = 6000;
    std::vector<GameObject*> objects;
    std::vector<Tween> tweens;
    int completions = 0;
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(Make());
        tweens.push_back(Tweens::MoveTo(objects.back()->transform(), {6, 0, 0}, 1.f)
                             .SetEase(Ease::Linear)
                             .OnComplete([&completions] { ++completions; }));
    }
    RunFrames(10);
    for (int i = 0; i < kCount; i += 3) Object::Destroy(objects[i]);
    RunFrames(20);
    for (int i = 0; i < kCount; ++i) {
        // The pointers at these indexes are dead, so only the tween handles are looked at.
        if (i % 3 == 0) {
            EXPECT_FALSE(tweens[i].IsActive()) << i;
            continue;
        }
        // Thirty of the 60 frames have run, half of the way to 6.
        ASSERT_NEAR(objects[i]->transform()->position().x, 3.f, 1e-3f) << i;
    }
    // One frame more than the 30 still needed, so rounding in the summed time cannot leave a tween
    // just short of its end.
    RunFrames(31);
    // Indexes 0, 3, 6 and so on were destroyed: (6000 + 2) / 3 = 2000 of them, which leaves 4000
    // completions.
    EXPECT_EQ(completions, kCount - (kCount + 2) / 3);
}

TEST_F(TweenTest, CallbacksThatKillOrDestroyDuringTheStepOnlyAffectWhatComesAfter) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    std::vector<std::string> calls;
    // These handles are declared before the first tween because its completion captures them by
    // reference; they are filled in below, before any frame runs.
    Tween second;
    Tween restarted;
    // All come due in the same step; the first one's completion kills the others before their turn.
    Sequence sequence;
    Tweens::MoveTo(a->transform(), {1, 0, 0}, 0.5f).OnComplete([&] {
        calls.push_back("first");
        second.Kill();
        sequence.Kill();  // its callback came due in this step too
        Object::Destroy(a);  // its own object, while the step is still delivering completions
        restarted = Tweens::MoveTo(b->transform(), {9, 0, 0}, 0.5f).SetEase(Ease::Linear);
    });
    // Created after the first tween and equally long, so it is still waiting for its turn when
    // that one completes.
    second = Tweens::ScaleTo(b->transform(), 3.f, 0.5f).OnComplete([&] { calls.push_back("second"); });
    sequence = Tweens::CreateSequence()
                   .AppendInterval(0.5f)
                   .AppendCallback([&] { calls.push_back("sequence callback"); })
                   .AppendInterval(0.5f);
    // Ends because its target is destroyed, not through a Kill.
    Tween sameObject = Tweens::ScaleTo(a->transform(), 3.f, 1.f).OnComplete([&] { calls.push_back("same object"); });
    RunFrames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(second.IsActive());
    EXPECT_NEAR(b->transform()->position().x, 0, 1e-6) << "a tween started by a completion waits for the next step";
    RunFrames(1);
    // The new tween has had one of its 30 frames: 9 / 30 = 0.3.
    EXPECT_NEAR(b->transform()->position().x, 9.f / 30, 1e-3);
    // Frame 71 in all, past the full second of the tween on a and the end of the restarted one, so
    // a late callback would have shown up in the list.
    RunFrames(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(sameObject.IsActive());
    EXPECT_FALSE(restarted.IsActive());
}

// A handle is a slot together with a generation. The slot is used again, and the changed
// generation is what makes the old handle miss.
TEST_F(TweenTest, AHandleToAFinishedTweenNeverReachesTheTweenThatReusedItsSlot) {
    GameObject* ball = Make();
    Tween old = Tweens::ScaleTo(ball->transform(), 2.f, 0.1f);
    // The tween lasts 6 frames, so its slot is free by now.
    RunFrames(10);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = Tweens::ScaleTo(ball->transform(), 4.f, 1.f);
    ASSERT_EQ(fresh.slot(), old.slot()) << "the pool reuses the freed slot";
    EXPECT_NE(fresh.generation(), old.generation());
    // Neither call may have an effect: reaching the new tween, the kill would end it at once and
    // the second line would replace its loops and completion.
    old.Kill(true);
    old.SetLoops(5).OnComplete([] { ADD_FAILURE() << "old handle reached the new tween"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    RunFrames(60);
    ExpectNear(ball->transform()->localScale, {4, 4, 4});
}

TEST_F(TweenTest, TransformTweensMoveOnlyWhatTheyNameAndRotateTheShortWay) {
    GameObject* cat = Make("Cat");
    GameObject* racket = Make("CatTennis");
    cat->transform()->SetPosition({0, 2, 0});
    racket->transform()->localEulerAngles = {350, 0, 10};
    // Names x alone, so it must leave y as it finds it. Writing back the whole position from its
    // start would undo the 7 set below and return y to 2.
    Tweens::MoveX(cat->transform(), 4, 0.5f).SetEase(Ease::Linear);
    Tweens::LocalRotateTo(racket->transform(), {10, 0, 350}, 0.5f).SetEase(Ease::Linear);
    RunFrames(15);
    cat->transform()->localPosition.y = 7;  // someone else moves y meanwhile
    // Halfway, x has gone up 10 from 350 and z down 10 from 10. The angle is not wrapped on the
    // way, so x reads 360; at the end it holds the target as given, 10 and not 370.
    ExpectNear(racket->transform()->localEulerAngles, {360, 0, 0});
    RunFrames(15);
    ExpectNear(cat->transform()->position(), {4, 7, 0});
    ExpectNear(racket->transform()->localEulerAngles, {10, 0, 350});  // 20 degrees each way, not 340
}

TEST_F(TweenTest, DelayUnscaledTimeAndLazyStartValues) {
    GameObject* owner = Make();
    float delayed = 0, unscaled = 0, scaled = 0;
    Linear(owner, &delayed, 1, 0.5f).SetDelay(0.5f);
    Linear(owner, &unscaled, 1, 0.5f).SetUpdate(true);
    Linear(owner, &scaled, 1, 0.5f);
    // Stops scaled time, which holds the delay of the first tween as well as the third tween; the
    // second runs on unscaled time.
    Time::SetTimeScale(0);
    RunFrames(15);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    EXPECT_EQ(scaled, 0);
    Time::SetTimeScale(1);
    RunFrames(15);
    delayed = 3;  // still in its delay: the tween reads its start value when it begins
    RunFrames(15);
    // Thirty frames of scaled time have used up the 0.5 second delay, so the tween is just
    // beginning, at 3.
    EXPECT_NEAR(delayed, 3, 1e-4);
    RunFrames(15);
    // Half of the way from 3 to 1. With the start value read at creation it would be 0.5.
    EXPECT_NEAR(delayed, 2, 1e-4);
}

TEST_F(TweenTest, ShakeReturnsToItsStartAndStaysWithinItsStrength) {
    GameObject* reward = Make("RewardGo");
    Tween shake = Tweens::ShakeScale(reward->transform(), 0.5f, {.strength = Vec3::one(), .vibrato = 10});
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        furthest = std::max(furthest, Vec3::Distance(reward->transform()->localScale, Vec3::one()));
    }
    EXPECT_GT(furthest, 0.2f);
    // The strength bounds the length of the whole offset. Three axes each off by 1 would be about
    // 1.73 away.
    EXPECT_LE(furthest, 1.f + 1e-4f);
    ExpectNear(reward->transform()->localScale, Vec3::one());
    EXPECT_FALSE(shake.IsActive());
}

TEST_F(TweenTest, AThrowingSetterIsLoggedAndEndsOnlyItsTween) {
    GameObject* owner = Make("Fader");
    float fine = 0;
    Tween bad = Tweens::To(owner, [] { return 0.f; }, [](float) { throw std::runtime_error("no canvas"); }, 1.f, 1.f);
    Linear(owner, &fine, 1, 0.5f);
    RunFrames(30);
    // The tween was to last a full second, so at half a second it is inactive because of the
    // exception and not because it finished.
    EXPECT_FALSE(bad.IsActive());
    EXPECT_NEAR(fine, 1, 1e-4);
    EXPECT_TRUE(Logged(LogLevel::Error, "Exception in tween of 'Fader': no canvas"));
}

TEST(EaseTest, CurvesRunFromZeroToOneWithTheirShapes) {
    struct Case {
        Ease ease;
        float half;
    };
    // The In curves give the power of one half, such as 0.0625 for the fourth power, and the Out
    // curves give 1 minus that. OutBack is above 1 here because it overshoots before it settles.
    const Case cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},    {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},  {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f},  {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f}, {Ease::InOutQuart, 0.5f}, {Ease::OutBack, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseCurve::Name(c.ease));
        // Exact at both ends, with no tolerance, so a finished tween lands on its target and not
        // just near it.
        EXPECT_EQ(EaseCurve::Evaluate(c.ease, 0), 0);
        EXPECT_EQ(EaseCurve::Evaluate(c.ease, 1), 1);
        EXPECT_NEAR(EaseCurve::Evaluate(c.ease, 0.5f), c.half, 1e-5);
        EXPECT_EQ(EaseCurve::Parse(EaseCurve::Name(c.ease)), c.ease);
    }
    // The InOut curves all give 0.5 at the middle, so a quarter of the way is where the fourth
    // power shows: 8 * 0.25^4 = 0.03125.
    EXPECT_NEAR(EaseCurve::Evaluate(Ease::InOutQuart, 0.25f), 8 * 0.25f * 0.25f * 0.25f * 0.25f, 1e-6);
    EXPECT_EQ(EaseCurve::Parse("inoutquart"), Ease::InOutQuart);
    // An unknown name gives no value rather than falling back to some default curve, while the
    // line above shows that letter case is ignored.
    EXPECT_EQ(EaseCurve::Parse("Wobbly"), std::nullopt);
}
