// The coroutine scheduler.
//
// Each started coroutine is a task in a slot table: {owner, outermost frame, innermost suspended
// frame, what it waits for}. Nested coroutines share their parent's task; awaiting one transfers
// control into it directly, and its end transfers back, so only the innermost frame is ever
// resumed by the scheduler. The table keeps start order (`order`) so coroutines resume in the
// order they were started.
//
// Lifetime:
// - A task is resumed only if its owner still resolves and is active and enabled.
// - Stopping a task destroys its frames at once, unless the task is running right now (it
//   stopped itself, or destroyed or deactivated its own object): then it is marked and its
//   frames go when it next suspends. A stopped task is never resumed.
// - A handle reads as ended as soon as its task ends. The slot is released (its generation grows,
//   SlotTable.h) only after the pass over `order` (compaction), so a CoroutineHandle never refers
//   to a later coroutine.
#include "platform/engine/Coroutine.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/NoDestroy.h"
#include "platform/engine/SchedulerHooks.h"
#include "platform/engine/SlotTable.h"
#include "platform/engine/Time.h"

using coroutine_detail::WaitKind;

namespace {
// Float clocks: a wait that lands within this of its target counts as reached, so summing
// 1/60 s steps does not push a 0.5 s wait one frame late.
constexpr float kTimeSlack = 1e-5f;

struct Task {
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;
    const Component* owner = nullptr;  // identity; dereferenced only while ownerRef resolves
    Ref<Component> ownerRef;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    WaitKind kind = WaitKind::None;
    int frameStamp = 0;         // frame in which the wait began
    uint64_t endStamp = 0;      // end-of-frame passes done when the wait began
    float target = 0;           // time to reach (seconds waits)
    coroutine_detail::CheckFn check = nullptr;
    void* context = nullptr;
};

struct Scheduler {
    SlotTable<Task> tasks;
    std::vector<uint32_t> order;  // slots of started tasks, in start order (dead ones until compaction)
    std::vector<uint32_t> retired;  // ended, still listed in `order`, released at compaction
    uint64_t endPasses = 0;
    int iterating = 0;
    int liveCount = 0;
};
NoDestroy<Scheduler> gScheduler;

Scheduler& S() { return *gScheduler; }

// Ends the task: the handle dies now, the frames are destroyed now (the caller made sure the
// task is not running).
void Finish(uint32_t slot) {
    Scheduler& s = S();
    Task& t = s.tasks[slot];
    if (!t.live) return;
    Coroutine::Handle root = t.root;
    t.live = false;
    t.running = false;
    t.stopRequested = false;
    t.root = {};
    t.leaf = {};
    t.ownerRef.Reset();
    t.owner = nullptr;
    t.kind = WaitKind::None;
    t.check = nullptr;
    t.context = nullptr;
    --s.liveCount;
    s.retired.push_back(slot);
    // Locals of the frame are destroyed here; they may start or stop other coroutines, so no
    // reference into the table is held across this call.
    if (root) root.destroy();
}

void Stop(uint32_t slot) {
    Task& t = S().tasks[slot];
    if (!t.live) return;
    if (t.running) {
        t.stopRequested = true;
        return;
    }
    Finish(slot);
}

void Compact() {
    Scheduler& s = S();
    if (s.iterating > 0 || s.retired.empty()) return;
    std::erase_if(s.order, [&](uint32_t slot) { return !s.tasks[slot].live; });
    for (uint32_t slot : s.retired) s.tasks.Release(slot);
    s.retired.clear();
}

bool OwnerCanRun(const Task& t) {
    const Component* owner = t.ownerRef.Get();
    return owner && owner->isActiveAndEnabled();
}

void Resume(uint32_t slot) {
    Scheduler& s = S();
    {
        Task& t = s.tasks[slot];
        if (!t.live || t.running) return;
        if (!OwnerCanRun(t)) {
            Finish(slot);
            return;
        }
        t.kind = WaitKind::None;
        t.check = nullptr;
        t.context = nullptr;
        t.running = true;
    }
    std::coroutine_handle<> leaf = s.tasks[slot].leaf;
    ++s.iterating;  // no compaction while a coroutine runs: it may be inside a pass
    leaf.resume();
    --s.iterating;
    Task& t = s.tasks[slot];  // the table may have grown meanwhile
    if (!t.live) return;
    t.running = false;
    if (t.stopRequested || t.root.done()) Finish(slot);
}

bool Ready(Task& t, int frame, float now, float realNow) {
    if (frame <= t.frameStamp) return false;  // waits begun this frame are checked from the next
    switch (t.kind) {
        case WaitKind::Frame: return true;
        case WaitKind::Seconds: return now + kTimeSlack >= t.target;
        case WaitKind::Realtime: return realNow + kTimeSlack >= t.target;
        case WaitKind::Check: return t.check(t.context);
        case WaitKind::None:
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}
}  // namespace

void coroutine_detail::SuspendOn(uint32_t task, std::coroutine_handle<> leaf, WaitKind kind, float seconds,
                                 CheckFn check, void* context) noexcept {
    Scheduler& s = S();
    if (task == 0 || task >= s.tasks.size()) return;
    Task& t = s.tasks[task];
    t.leaf = leaf;
    t.kind = kind;
    t.frameStamp = Time::frameCount();
    t.endStamp = s.endPasses;
    t.check = check;
    t.context = context;
    if (kind == WaitKind::Seconds) t.target = Time::time() + seconds;
    else if (kind == WaitKind::Realtime) t.target = Time::realtimeSinceStartup() + seconds;
}

void coroutine_detail::ReportUnhandled(uint32_t task) noexcept {
    Scheduler& s = S();
    const Component* owner = task < s.tasks.size() ? s.tasks[task].owner : nullptr;
    ExceptionBoundary::Report(owner, "coroutine");
}

bool coroutine_detail::IsRunning(CoroutineHandle handle) noexcept {
    const Scheduler& s = S();
    if (handle.slot == 0 || handle.slot >= s.tasks.size()) return false;
    const Task& t = s.tasks[handle.slot];
    return t.live && !t.stopRequested && s.tasks.Matches(handle.slot, handle.generation);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    EnsureSchedulerHooks();
    Coroutine::Handle root = routine.Release();
    if (!root) return {};
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(
            fmt::format("Coroutine not started: {} is inactive or disabled", ExceptionBoundary::Describe(this)));
        root.destroy();
        return {};
    }
    Scheduler& s = S();
    Compact();
    const uint32_t slot = s.tasks.Acquire();
    Task& t = s.tasks[slot];
    t.root = root;
    t.leaf = root;
    t.owner = this;
    t.ownerRef = Ref<Component>(this);
    t.live = true;
    t.running = false;
    t.stopRequested = false;
    t.kind = WaitKind::None;
    root.promise().task = slot;
    ++s.liveCount;
    s.order.push_back(slot);
    const CoroutineHandle handle{slot, s.tasks.generation(slot)};
    Resume(slot);  // up to the first wait
    return handle;
}

void Component::StopCoroutine(CoroutineHandle handle) {
    if (!coroutine_detail::IsRunning(handle)) return;
    if (S().tasks[handle.slot].owner != this) return;  // not ours to stop
    Stop(handle.slot);
}

void Component::StopAllCoroutines() { Coroutines::StopAllOf(this); }

void Coroutines::StopAllOf(const Component* owner) {
    if (!owner) return;
    Scheduler& s = S();
    ++s.iterating;
    for (size_t i = 0; i < s.order.size(); ++i) {
        const uint32_t slot = s.order[i];
        if (s.tasks[slot].live && s.tasks[slot].owner == owner) Stop(slot);
    }
    --s.iterating;
    Compact();
}

void Coroutines::StepFrame() {
    Scheduler& s = S();
    const int frame = Time::frameCount();
    const float now = Time::time();
    const float realNow = Time::realtimeSinceStartup();
    ++s.iterating;
    // Coroutines started during this pass have run already and wait from this frame on.
    const size_t n = s.order.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t slot = s.order[i];
        Task& t = s.tasks[slot];
        if (!t.live || t.running) continue;
        bool ready = false;
        try {
            ready = Ready(t, frame, now, realNow);
        } catch (...) {
            ExceptionBoundary::Report(t.owner, "coroutine wait");
            Finish(slot);
            continue;
        }
        if (ready) Resume(slot);
    }
    --s.iterating;
    Compact();
}

void Coroutines::StepEndOfFrame() {
    Scheduler& s = S();
    const uint64_t pass = ++s.endPasses;
    ++s.iterating;
    const size_t n = s.order.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t slot = s.order[i];
        const Task& t = s.tasks[slot];
        if (t.live && !t.running && t.kind == WaitKind::EndOfFrame && t.endStamp < pass) Resume(slot);
    }
    --s.iterating;
    Compact();
}

void Coroutines::Clear() {
    Scheduler& s = S();
    // Every slot in use is released (old handles stay dead); frames are destroyed after the table
    // is consistent again, since their locals may start new coroutines.
    std::vector<Coroutine::Handle> roots;
    for (uint32_t slot = 1; slot < s.tasks.size(); ++slot) {
        Task& t = s.tasks[slot];
        if (!t.live) continue;
        if (!t.running && t.root) roots.push_back(t.root);  // a running one is left to unwind
        t = Task{};
        s.tasks.Release(slot);
    }
    for (uint32_t slot : s.retired) s.tasks.Release(slot);
    s.order.clear();
    s.retired.clear();
    s.liveCount = 0;
    for (Coroutine::Handle root : roots) root.destroy();
}

bool Coroutines::IsRunning(CoroutineHandle handle) { return coroutine_detail::IsRunning(handle); }

int Coroutines::Count() { return S().liveCount; }
