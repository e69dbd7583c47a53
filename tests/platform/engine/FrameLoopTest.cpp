/*
 * Pins down the order of the steps inside one frame and how the game clock relates to real time.
 * Components and hook lambdas append a word to the shared gOrder, and the tests compare the whole
 * sequence after RunFrames. The first test swaps the engine's hooks for recorders, while the
 * second keeps the installed ones and lets a real coroutine and tween report their place. The last
 * two read Time after normal, stalled and held frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tweens.h"
#include "support/EngineFixture.h"

namespace {
// The fixture does not empty it, so each order test clears it right before running frames, which
// also drops what the setup logged.
std::vector<std::string> gOrder;

class Probe : public Component {
public:
    void Start() override { gOrder.push_back("Start"); }
    // The touch suffix shows that input was applied before Update ran.
    void Update() override { gOrder.push_back(Input::touchCount() ? "Update(touch)" : "Update"); }
    void LateUpdate() override { gOrder.push_back("LateUpdate"); }
    void OnTriggerEnter2D(Collider2D*) override { gOrder.push_back("trigger"); }
    void OnDestroy() override { gOrder.push_back("destroy"); }
};

// Replaces the installed hooks with recorders for one test and puts the real ones back.
class FrameLoop : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A copy, because Get hands out the live hooks that the tests overwrite.
        saved = FrameHooks::Get();
    }
    void TearDown() override {
        // Put back before the base teardown, so that it runs with the installed hooks. The render
        // hook is not part of FrameHooks and is cleared on its own.
        FrameHooks::Get() = saved;
        Engine::SetRenderHook(nullptr);
        EngineFixture::TearDown();
    }
    FrameHooks saved;
};
}  // namespace

TEST_F(FrameLoop, RunsEveryStepInTheFixedOrder) {
    FrameHooks& h = FrameHooks::Get();
    h.drainMainThread = [] { gOrder.push_back("mainThread"); };
    h.pollWebRequests = [] { gOrder.push_back("web"); };
    h.stepCoroutines = [] { gOrder.push_back("coroutines"); };
    // The plain word is logged only if both the scaled and the unscaled delta are above zero.
    h.stepTweens = [](float dt, float udt) { gOrder.push_back(dt > 0 && udt > 0 ? "tweens" : "tweens(no dt)"); };
    h.stepEndOfFrame = [] { gOrder.push_back("endOfFrame"); };
    Engine::SetRenderHook([] { gOrder.push_back("render"); });

    SceneManager::RegisterScene("Next", [](Scene&) { gOrder.push_back("load"); });
    auto op = SceneManager::LoadSceneAsync("Next");

    auto* a = GameObject::Create("a");
    a->AddComponent<Probe>();
    a->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* b = GameObject::Create("b");
    b->AddComponent<BoxCollider2D>();
    Object::Destroy(b);  // reads dead at once: no trigger with it
    auto* c = GameObject::Create("c");
    c->AddComponent<BoxCollider2D>();

    Input::PointerDown({10, 10});
    gOrder.clear();
    RunFrames(1);
    // The async load unloads the objects above before anyone starts.
    EXPECT_TRUE(op->isDone());
    // The load comes first in the frame, so the Probe goes from creation to destroy without a
    // Start.
    EXPECT_EQ(gOrder, (std::vector<std::string>{"destroy", "load", "mainThread", "web", "coroutines", "tweens",
                                                "render", "endOfFrame"}));

    // The load destroyed the earlier objects, so the pointers to them are stale and the scene is
    // built anew.
    a = GameObject::Create("a");
    a->AddComponent<Probe>();
    a->AddComponent<BoxCollider2D>()->isTrigger = true;
    GameObject::Create("c")->AddComponent<BoxCollider2D>();
    gOrder.clear();
    RunFrames(1);
    // The pointer was never lifted, so Update still sees the touch in this second frame.
    EXPECT_EQ(gOrder, (std::vector<std::string>{"mainThread", "web", "Start", "Update(touch)", "coroutines", "tweens",
                                                "trigger", "LateUpdate", "render", "endOfFrame"}));
}

namespace {
class Scheduled : public Component {
public:
    void Start() override {
        gOrder.push_back("Start");
        StartCoroutine(EachFrame());
        StartCoroutine(EachEndOfFrame());
        // A delay of zero still waits for the tween step, which follows Update in the same frame.
        Tweens::DelayedCall(this, 0, [] { gOrder.push_back("tween"); });
    }
    void Update() override { gOrder.push_back("Update"); }
    void LateUpdate() override { gOrder.push_back("LateUpdate"); }
    // Stay and not Enter: the first frame of contact logs nothing, so "trigger" appears from the
    // second frame on.
    void OnTriggerStay2D(Collider2D*) override { gOrder.push_back("trigger"); }
    Coroutine EachFrame() {
        for (;;) {
            // Waits before it logs, so a coroutine begun in Start first reports one frame later.
            // EachEndOfFrame already reports in the frame it was started in.
            co_await NextFrame();
            gOrder.push_back("coroutine");
        }
    }
    Coroutine EachEndOfFrame() {
        for (;;) {
            co_await EndOfFrame();
            gOrder.push_back("endOfFrame");
        }
    }
};
}  // namespace

TEST_F(FrameLoop, CoroutinesTweensAndTriggersRunAtTheirPlace) {
    Engine::SetRenderHook([] { gOrder.push_back("render"); });
    auto* a = GameObject::Create("a");
    a->AddComponent<Scheduled>();
    a->AddComponent<CircleCollider2D>()->isTrigger = true;
    GameObject::Create("b")->AddComponent<CircleCollider2D>();
    gOrder.clear();
    RunFrames(3);
    using V = std::vector<std::string>;
    EXPECT_EQ(gOrder, (V{"Start", "Update", "tween", "LateUpdate", "render", "endOfFrame",                // first
                         "Update", "coroutine", "trigger", "LateUpdate", "render", "endOfFrame",          // second
                         "Update", "coroutine", "trigger", "LateUpdate", "render", "endOfFrame"}));       // third
    // Deactivating the object stops its coroutines for good.
    a->SetActive(false);
    a->SetActive(true);
    gOrder.clear();
    RunFrames(2);
    // Start does not run again, so nothing restarts the coroutines. The contact counts as a
    // continuing one, with Stay reported from the first frame.
    EXPECT_EQ(gOrder, (V{"Update", "trigger", "LateUpdate", "render", "Update", "trigger", "LateUpdate", "render"}));
}

TEST_F(FrameLoop, GameTimeIsScaledAndClampedRealTimeIsNot) {
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 60);
    Time::SetTimeScale(0.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 120);
    Time::SetTimeScale(1);
    const float before = Time::time();
    // The frame adds its own 1/60 to the stall, so the unscaled delta is about 5.0167 s while the
    // game delta stops at kMaxDeltaTime.
    AdvanceRealTime(5);  // a stall
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaxDeltaTime);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 5 + 1.0 / 60, 1e-4);
    EXPECT_NEAR(Time::time() - before, Time::kMaxDeltaTime, 1e-5);
    // Three frames have run by now, which makes 5 + 3/60 = 5.05 s of real time.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5 + 3.0 / 60, 1e-4);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(FrameLoop, HeldGameTimeStandsStillUntilEveryHoldIsReleased) {
    RunFrames(1);
    const float before = Time::time();
    Time::SetHold(TimeHold::Background, true);
    Time::SetHold(TimeHold::FullscreenAd, true);
    RunFrames(3);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-5);
    Time::SetHold(TimeHold::Background, false);
    RunFrames(1);
    EXPECT_TRUE(Time::IsHeld(TimeHold::FullscreenAd));
    EXPECT_FALSE(Time::IsHeld(TimeHold::Background));
    // Exact equality is right here: four held frames must add nothing at all, and releasing one of
    // two holds changes nothing.
    EXPECT_EQ(Time::time(), before);
    Time::SetHold(TimeHold::FullscreenAd, false);
    RunFrames(1);
    EXPECT_FALSE(Time::IsHeld());
    // No catching up: the first free frame adds a single step, not the time spent on hold.
    EXPECT_FLOAT_EQ(Time::time() - before, 1.f / 60);
}
