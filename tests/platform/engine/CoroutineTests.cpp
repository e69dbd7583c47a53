/*
 * Drives coroutines through simulated frames, checking in which frame and pass each wait resumes
 * and that a stopped coroutine's frame is destroyed. StartCoroutine runs the body at once up to
 * its first wait; from then on the frame's passes resume it, before LateUpdate for ordinary waits
 * and after rendering for EndOfFrame. The small coroutines report through pointers into the test,
 * so those targets must outlive them. Frame numbers start at 0 before the first RunFrames, and a
 * frame is 1/60 s of real time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "support/EngineFixture.h"

namespace {
// An owner with no hooks of its own, so what a test sees comes from the coroutine alone.
class Host : public Component {};

// Counts frames of coroutines alive; its destruction shows the frame was destroyed.
struct FrameGuard {
    explicit FrameGuard(bool* destroyed) : destroyed_(destroyed) {}
    ~FrameGuard() { *destroyed_ = true; }
    // Points at a flag outside the coroutine, because the destructor writes through it while the
    // frame is being torn down.
    bool* destroyed_;
};

// The wait is taken by value, so it lives in the coroutine frame across the suspension. A target
// still at its initial -1 means the wait has not ended.
template <class Awaitable>
Coroutine MarkAfter(Awaitable wait, int* frame) {
    co_await std::move(wait);
    *frame = Time::frameCount();
}

// Loops for ever, so the flag can be set only by destroying the coroutine from outside. The count
// is 1 straight after the start and grows by one per frame.
Coroutine Ticker(int* ticks, bool* destroyed) {
    FrameGuard guard(destroyed);
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

class CoroutineTest : public EngineFixture {
protected:
    Host* MakeHost(const char* name = "Hero") { return GameObject::Create(name)->AddComponent<Host>(); }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(CoroutineTest, GameTimeWaitsAreScaledAndClampedRealTimeWaitsAreNot) {
    // Half time scale, and a 2 s stall before the first frame: game time moves 1/6 s in that
    // frame (clamped to 1/3, halved), real time 2 s and a frame.
    struct Case {
        const char* name;
        std::function<Coroutine(int*)> start;
        int frame;
    };
    // Game 0.5 s: frame 1 gives 1/6 s, and the remaining 1/3 s takes 40 frames of 1/120 s, hence
    // 41. Real 2.5 s: 2 s of stall plus 30 frames of 1/60 s, hence 30.
    const Case cases[] = {
        {"next frame", [](int* f) { return MarkAfter(NextFrame(), f); }, 1},
        {"game 0.5 s", [](int* f) { return MarkAfter(WaitForSeconds(0.5f), f); }, 41},
        {"game 0 s still waits a frame", [](int* f) { return MarkAfter(WaitForSeconds(0), f); }, 1},
        {"real 1 s", [](int* f) { return MarkAfter(WaitForSecondsRealtime(1), f); }, 1},
        {"real 2.5 s", [](int* f) { return MarkAfter(WaitForSecondsRealtime(2.5f), f); }, 30},
    };
    Host* host = MakeHost();
    // Sized up front, because the coroutines keep pointers to the elements and a growing vector
    // would move them.
    std::vector<int> frames(std::size(cases), -1);
    for (size_t i = 0; i < std::size(cases); ++i) host->StartCoroutine(cases[i].start(&frames[i]));
    // Changed after the waits have begun: they follow game time as it passes, so the new scale
    // still applies to them.
    Time::SetTimeScale(0.5f);
    AdvanceRealTime(2);
    RunFrames(50);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(frames[i], cases[i].frame) << cases[i].name;
}

namespace {
// Logs each pass with its frame number, which makes the order of passes readable from one list.
// The log pointer has to be set before the first frame, as Note uses it unchecked.
class FrameOrderProbe : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void Update() override {
        // Frame 1 comes once, so only one coroutine is started.
        if (Time::frameCount() == 1) StartCoroutine(Run());
    }
    void LateUpdate() override { Note("late"); }
    void Note(const std::string& what) { log->push_back(what + std::to_string(Time::frameCount())); }
    Coroutine Run() {
        Note("start");
        co_await NextFrame();  // begun during Update: not this frame's coroutine pass
        Note("next");
        co_await EndOfFrame();
        Note("end");
        co_await EndOfFrame();  // from the end-of-frame pass: the next frame's end
        Note("end");
        co_await WaitForSeconds(0);
        Note("wait");
    }
};
}  // namespace

TEST_F(CoroutineTest, WaitsBegunInAFrameResumeInTheRightPassOfTheRightFrame) {
    auto* probe = GameObject::Create("probe")->AddComponent<FrameOrderProbe>();
    probe->log = &log;
    Engine::SetRenderHook([this] { log.push_back("render" + std::to_string(Time::frameCount())); });
    RunFrames(4);
    // The hook captures the fixture, so it must be gone before the fixture is.
    Engine::SetRenderHook(nullptr);
    // In frame 2 the coroutine resumes before LateUpdate, then again after rendering. The second
    // EndOfFrame, begun in that last pass, must not be served by the same pass: it gives end3. The
    // zero wait begun there resumes in frame 4's ordinary pass, ahead of late4.
    EXPECT_EQ(log, (std::vector<std::string>{"start1", "late1", "render1", "next2", "late2", "render2", "end2", "late3",
                                             "render3", "end3", "wait4", "late4", "render4"}));
}

TEST_F(CoroutineTest, StoppedCoroutinesAreDestroyedAndNeverResumed) {
    struct Case {
        const char* name;
        std::function<void(Host*, CoroutineHandle)> stop;
    };
    const Case cases[] = {
        {"deactivate object", [](Host* h, CoroutineHandle) { h->gameObject()->SetActive(false); }},
        {"deactivate parent", [](Host* h, CoroutineHandle) { h->transform()->parent()->gameObject()->SetActive(false); }},
        {"disable component", [](Host* h, CoroutineHandle) { h->SetEnabled(false); }},
        {"destroy object", [](Host* h, CoroutineHandle) { Object::Destroy(h->gameObject()); }},
        {"destroy component", [](Host* h, CoroutineHandle) { Object::Destroy(h); }},
        {"StopCoroutine", [](Host* h, CoroutineHandle c) { h->StopCoroutine(c); }},
        {"StopAllCoroutines", [](Host* h, CoroutineHandle) { h->StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = GameObject::Create("parent");
        auto* host = GameObject::Create("Hero", parent->transform())->AddComponent<Host>();
        int ticks = 0;
        bool destroyed = false;
        const CoroutineHandle handle = host->StartCoroutine(Ticker(&ticks, &destroyed));
        // Some cases destroy the host, after which the raw pointer may not be used; this reference
        // tells whether it still exists.
        const Ref<Host> ref(host);
        RunFrames(2);
        // One tick from the start itself and one from each of the two frames.
        EXPECT_EQ(ticks, 3);
        EXPECT_TRUE(Coroutines::IsRunning(handle));
        c.stop(host, handle);
        // Checked before another frame runs: the coroutine goes at once, even where its object is
        // freed only later.
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(Coroutines::IsRunning(handle));
        RunFrames(3);
        if (ref) {  // waking the object up again does not bring the coroutine back
            parent->SetActive(true);
            host->gameObject()->SetActive(true);
            host->SetEnabled(true);
            RunFrames(3);
        }
        EXPECT_EQ(ticks, 3);
        // Each case builds its own pair; the frame that follows lets the destroyed objects be
        // freed before the next case.
        Object::Destroy(parent);
        RunFrames(1);
    }
    EXPECT_EQ(Coroutines::Count(), 0);
}

namespace {
class SelfDestroyer : public Component {
public:
    // Outside the component: it is freed at the end of the frame that destroys it.
    int* after = nullptr;
    // Handed to the guard when the coroutine starts, so the guard can report without reading the
    // component.
    bool* destroyed = nullptr;
    bool deactivateOnly = false;
    Coroutine Run() {
        FrameGuard guard(destroyed);
        co_await NextFrame();
        if (deactivateOnly) gameObject()->SetActive(false);
        else Object::Destroy(gameObject());
        ++*after;  // the step itself runs to its next wait
        co_await NextFrame();
        ++*after;
    }
};
}  // namespace

// A running coroutine cannot be destroyed under its own feet. Ending its object only marks it, the
// step runs on to its next wait, and there the frame is destroyed: after reaches 1 and never 2.
TEST_F(CoroutineTest, ACoroutineThatEndsItsOwnObjectFinishesTheStepAndStops) {
    for (bool deactivateOnly : {false, true}) {
        SCOPED_TRACE(deactivateOnly ? "deactivate" : "destroy");
        int after = 0;
        bool destroyed = false;
        auto* go = GameObject::Create("Self");
        auto* c = go->AddComponent<SelfDestroyer>();
        c->after = &after;
        c->destroyed = &destroyed;
        c->deactivateOnly = deactivateOnly;
        c->StartCoroutine(c->Run());
        RunFrames(1);
        EXPECT_TRUE(destroyed);  // when it suspended again
        EXPECT_EQ(after, 1);
        if (deactivateOnly) {
            // Waking the object must not revive the coroutine; the second increment would show it.
            go->SetActive(true);
            RunFrames(2);
            // Only in this case does the object still exist; in the other it was freed with its
            // frame.
            Object::Destroy(go);
        }
        RunFrames(2);
        EXPECT_EQ(after, 1);
    }
    EXPECT_EQ(Coroutines::Count(), 0);
}

namespace {
// Runs for two frames after its start, then either finishes or throws, so one body serves both
// outcomes.
Coroutine Child(std::vector<std::string>* log, bool* destroyed, bool fail) {
    FrameGuard guard(destroyed);
    log->push_back("child " + std::to_string(Time::frameCount()));
    co_await NextFrame();
    co_await NextFrame();
    if (fail) throw std::runtime_error("child failed");
    log->push_back("child done " + std::to_string(Time::frameCount()));
}

// The child is awaited directly, not through StartCoroutine, so its exception arrives at the
// co_await as an ordinary throw. The final throw has no handler here and leaves the coroutine.
Coroutine Parent(std::vector<std::string>* log, bool* childDestroyed, bool childFails) {
    log->push_back("parent " + std::to_string(Time::frameCount()));
    try {
        co_await Child(log, childDestroyed, childFails);
    } catch (const std::exception& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    log->push_back("parent done " + std::to_string(Time::frameCount()));
    co_await NextFrame();
    throw std::runtime_error("boom");
}
}  // namespace

TEST_F(CoroutineTest, NestedCoroutineRunsInsideItsParentAndErrorsReachTheParentThenTheLog) {
    Host* host = MakeHost("Hero");
    bool childDestroyed = false;
    host->StartCoroutine(Parent(&log, &childDestroyed, false));
    // Both lines come from StartCoroutine itself, before any frame: the parent runs straight into
    // the child.
    EXPECT_EQ(log, (std::vector<std::string>{"parent 0", "child 0"}));
    RunFrames(2);
    // The parent goes on in the same frame in which its child ends, with no extra frame between
    // them.
    EXPECT_EQ(log, (std::vector<std::string>{"parent 0", "child 0", "child done 2", "parent done 2"}));
    EXPECT_TRUE(childDestroyed);
    EXPECT_EQ(ErrorCount(), 0);
    // Frame 3 resumes the parent from its last wait, and it throws "boom".
    RunFrames(1);
    EXPECT_TRUE(Logged(LogLevel::Error, "Exception in coroutine of 'Hero' (")) << "names the owner";
    EXPECT_TRUE(Logged(LogLevel::Error, "boom"));
    EXPECT_EQ(Coroutines::Count(), 0);

    log.clear();
    host->StartCoroutine(Parent(&log, &childDestroyed, true));
    RunFrames(2);
    // The second run starts at frame 3, so the child fails two frames later, at 5. The parent
    // catches it and carries on.
    EXPECT_EQ(log, (std::vector<std::string>{"parent 3", "child 3", "caught child failed", "parent done 5"}));
}

// While the child is waiting, the parent is suspended inside its co_await and owns the child's
// frame, so stopping the one has to take down the other. Neither "done" line may appear after the
// object is woken again.
TEST_F(CoroutineTest, StoppingAParentWaitingOnAChildDestroysBoth) {
    Host* host = MakeHost();
    bool childDestroyed = false;
    host->StartCoroutine(Parent(&log, &childDestroyed, false));
    RunFrames(1);
    host->gameObject()->SetActive(false);
    EXPECT_TRUE(childDestroyed);
    host->gameObject()->SetActive(true);
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent 0", "child 0"}));
}

namespace {
// Stands for an asynchronous operation; awaiting one needs no more than isDone().
struct FakeOperation {
    bool done = false;
    bool isDone() const { return done; }
};

// Holds the operation by shared pointer, so it stays alive for as long as the coroutine waits on
// it.
Coroutine WaitOperation(std::shared_ptr<FakeOperation> op, int* frame) {
    co_await op;
    *frame = Time::frameCount();
}

Coroutine WaitOther(CoroutineHandle other, int* frame) {
    co_await other;
    *frame = Time::frameCount();
}
}  // namespace

TEST_F(CoroutineTest, OperationsPredicatesAndOtherCoroutinesAreCheckedOncePerFrame) {
    Host* host = MakeHost();
    auto op = std::make_shared<FakeOperation>();
    bool flag = false;
    int opFrame = -1, untilFrame = -1, otherFrame = -1, readyFrame = -1;
    host->StartCoroutine(WaitOperation(op, &opFrame));
    host->StartCoroutine(MarkAfter(WaitUntil([&flag] { return flag; }), &untilFrame));
    const CoroutineHandle slow = host->StartCoroutine(MarkAfter(WaitForSeconds(0.1f), &readyFrame));
    host->StartCoroutine(WaitOther(slow, &otherFrame));
    RunFrames(3);
    op->done = true;
    flag = true;
    EXPECT_EQ(opFrame, -1);
    RunFrames(5);
    // Finished after frame 3, but noticed only by the check in frame 4.
    EXPECT_EQ(opFrame, 4);
    EXPECT_EQ(untilFrame, 4);
    // 0.1 s is six frames of 1/60 s.
    EXPECT_EQ(readyFrame, 6);
    EXPECT_EQ(otherFrame, 6);  // started after the one it waits for: checked later in the same pass

    int doneNow = -1;  // an operation that is already done does not wait at all
    host->StartCoroutine(WaitOperation(op, &doneNow));
    EXPECT_EQ(doneNow, Time::frameCount());
}

TEST_F(CoroutineTest, AnInactiveOwnerCannotStartACoroutine) {
    Host* host = MakeHost();
    host->gameObject()->SetActive(false);
    int ticks = 0;
    bool destroyed = false;
    EXPECT_FALSE(host->StartCoroutine(Ticker(&ticks, &destroyed)));
    RunFrames(1);
    // Zero even though Ticker was called: the call only creates the coroutine, and its body does
    // not begin until StartCoroutine accepts it.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Coroutine not started: 'Hero'"));
}
