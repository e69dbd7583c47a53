/*
 * Keeps the life cycle of tween records and the handle methods that change them. Allocate hands
 * out an Active record in the standalone list. A handle is a slot plus a generation, and its
 * methods check both through Live, so calls through a stale handle change nothing. KillRecord
 * either marks the record Killed or moves it to its end and queues its completion, which
 * DeliverPending runs. KillRecord itself frees nothing; a slot goes back only through FreeRecord.
 */
#include "platform/engine/TweenPool.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/NoDestroy.h"
#include "platform/engine/Object.h"
#include "platform/engine/SchedulerHooks.h"

namespace tween_detail {
// Constant-initialised and never torn down, like the object table.
constinit NoDestroy<Pool> gPool;

uint32_t Allocate(Kind kind, const Object* target, float duration) {
    EnsureSchedulerHooks();
    Pool& p = pool();
    const uint32_t slot = p.slots.Acquire();
    // Slot 256 is the first to need a second chunk (256 >= 1 * 256). Growing the vector moves only
    // the chunk pointers, so references to existing records stay valid.
    if (slot >= p.chunks.size() * kChunkSize) p.chunks.push_back(std::make_unique<Chunk>());
    Core& c = p.core(slot);
    // Only the Core is reset here; FreeRecord has already cleared the callbacks and links in
    // Extra.
    c = Core{};
    c.kind = kind;
    c.state = State::Active;
    SetDuration(c, duration);
    if (target) {
        c.targetSlot = target->slot();
        c.targetGeneration = target->generation();
    }
    p.active.push_back(slot);
    return slot;
}

// Completing still counts as live, so a kill can reach a tween whose completion is queued; Done
// and Killed answer 0.
uint32_t Live(uint32_t slot, uint32_t generation) {
    Pool& p = pool();
    if (!p.slots.Matches(slot, generation)) return 0;
    const State s = p.core(slot).state;
    return s == State::Active || s == State::Completing ? slot : 0;
}

void FreeRecord(uint32_t slot) {
    Pool& p = pool();
    Core& c = p.core(slot);
    // A second call must stop here, or the slot would be released twice.
    if (c.state == State::Free) return;
    Extra& x = p.extra(slot);
    for (uint32_t child = x.firstChild; child;) {
        // Read first, because freeing the child zeroes its links.
        const uint32_t next = p.extra(child).next;
        FreeRecord(child);
        child = next;
    }
    // The state turns Free before any capture is destroyed, so a destructor that uses this tween's
    // handle finds it no longer live.
    c = Core{};  // state Free
    if (x.pathStore) ReleasePath(x.pathStore);
    // Callback captures are destroyed here; nothing may be running them.
    x.onComplete.Reset();
    x.getter.Reset();
    x.setter.Reset();
    x.field = nullptr;
    x.pathStore = 0;
    x.parent = x.firstChild = x.lastChild = x.next = x.prev = 0;
    x.start = x.seqEnd = x.lastStart = x.prevPosition = 0;
    x.prevLoop = 0;
    // Released last, so that a tween created by a capture's destructor cannot be given this slot
    // while it is still being cleared.
    p.slots.Release(slot);
}

namespace {
const Object* Who(const Core& c) {
    return c.targetSlot ? Object::Resolve(c.targetSlot, c.targetGeneration) : nullptr;
}

void Deliver(const Pending& e) {
    Pool& p = pool();
    Core& root = p.core(e.root);
    if (p.generation(e.root) != e.rootGeneration) return;
    if (root.state != State::Active && root.state != State::Completing) return;  // killed meanwhile
    Extra& x = p.extra(e.slot);
    if (p.generation(e.slot) != e.generation) return;
    if (e.slot == e.root) {
        // A record's own completion needs Completing, while a nested part's callback is also
        // delivered while its root is Active.
        if (root.state != State::Completing) return;
        root.state = State::Done;  // no longer active inside its own completion
    }
    if (!x.onComplete) return;
    const Object* who = Who(p.core(e.slot));
    // Parts made by InsertCallback have no target, so the sequence's target stands in.
    if (!who) who = Who(root);
    // In place: records never move, and none is freed before the step ends.
    ExceptionBoundary::Run(who, "tween callback", [&x] { x.onComplete(); });
}
}  // namespace

// A callback may complete another tween, which appends to the queue and calls this again with a
// later `from`. The inner call trims only its own entries. The entry is copied because the vector
// may reallocate meanwhile.
void DeliverPending(size_t from) {
    Pool& p = pool();
    for (size_t i = from; i < p.pending.size(); ++i) {
        const Pending e = p.pending[i];
        Deliver(e);
    }
    p.pending.resize(from);
}

namespace {
// The end of the tween: its last loop, or for an endless one the end of the loop it is in.
double EndTime(const Core& c) {
    if (c.loops >= 0 || c.duration <= 0) return FullDuration(c);
    // With delay 1, duration 2 and elapsed 6, pos is 5, two loops are done, and the end is 1 + 3 *
    // 2 = 7.
    const double pos = std::max(0.0, c.elapsed - c.delay);
    const double loopsDone = std::floor(pos / c.duration);
    return c.delay + (loopsDone + 1) * c.duration;
}
}  // namespace

// Expects a standalone record; KillHandle turns nested ones away. With `complete`, a record
// already Completing is left alone, since its completion is queued.
void KillRecord(uint32_t slot, bool complete) {
    Pool& p = pool();
    Core& c = p.core(slot);
    if (c.state == State::Completing) {
        if (!complete) c.state = State::Killed;  // its queued completion is dropped
        return;
    }
    if (c.state != State::Active) return;
    if (!complete) {
        c.state = State::Killed;
        pool().sweepDue = true;
        return;
    }
    const size_t mark = p.pending.size();
    // A kill can come while another record is being advanced, so the current root is saved and put
    // back afterwards.
    const uint32_t savedRoot = p.currentRoot, savedGeneration = p.currentRootGeneration;
    p.currentRoot = slot;
    p.currentRootGeneration = p.generation(slot);
    c.elapsed = EndTime(c);
    // Starts as TargetGone so that, if Render throws before giving a result, the record is killed
    // rather than completed.
    Outcome outcome = Outcome::TargetGone;
    ExceptionBoundary::Run(Who(c), "tween", [&] { outcome = Render(slot, c.elapsed, true); });
    p.currentRoot = savedRoot;
    p.currentRootGeneration = savedGeneration;
    if (outcome == Outcome::TargetGone) {
        c.state = State::Killed;
        pool().sweepDue = true;
        // Drops what Render queued for this record's parts, leaving earlier entries alone.
        p.pending.resize(mark);
        return;
    }
    // Must be set before delivery, because Deliver skips a record's own completion in any other
    // state.
    c.state = State::Completing;
    pool().sweepDue = true;
    // Queued after anything Render added, so the callbacks of parts run before the record's own.
    p.pending.push_back({slot, p.generation(slot), slot, p.generation(slot)});
    // Outside the value pass the completion runs now, before the caller goes on.
    if (!p.inPass) DeliverPending(mark);
}

}  // namespace tween_detail

using namespace tween_detail;

namespace {
// Live record of a handle that may be changed: standalone or nested, not yet finished.
Core* Editable(uint32_t slot, uint32_t generation) {
    const uint32_t s = Live(slot, generation);
    if (!s) return nullptr;
    Core& c = pool().core(s);
    return c.state == State::Active ? &c : nullptr;
}

// Timing of a nested record is fixed by its sequence.
Core* EditableTiming(uint32_t slot, uint32_t generation, const char* what) {
    // Link adds a part's full length to its sequence once, so a later change of delay or loops
    // would leave the sequence's length out of date.
    Core* c = Editable(slot, generation);
    if (c && (c->flags & kNested)) {
        Debug::LogWarning(fmt::format("Tween {} ignored: the tween is inside a sequence", what));
        return nullptr;
    }
    return c;
}

void SetLoopsOn(Core& c, int loops, LoopType type) {
    // Any negative count becomes -1 (endless) and 0 becomes 1.
    c.loops = loops < 0 ? -1 : std::max(1, loops);
    if (type == LoopType::Yoyo) c.flags |= kYoyo;
    else c.flags &= ~kYoyo;
}

void KillHandle(uint32_t slot, uint32_t generation, bool complete) {
    const uint32_t s = Live(slot, generation);
    if (!s) return;
    if (pool().core(s).flags & kNested) {
        Debug::LogWarning("Kill ignored: the tween is inside a sequence; kill the sequence");
        return;
    }
    KillRecord(s, complete);
}

bool IsActiveHandle(uint32_t slot, uint32_t generation) {
    const uint32_t s = Live(slot, generation);
    return s && pool().core(s).state == State::Active;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (Core* c = Editable(slot_, generation_)) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Core* c = EditableTiming(slot_, generation_, "delay")) {
        c->delay = std::max(0.f, seconds);
        // The fast path's end and loop position derive from the delay: delay 1, duration 2 and 3
        // loops hand over just before 7.
        UpdateFastLane(*c);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Core* c = EditableTiming(slot_, generation_, "loops")) {
        SetLoopsOn(*c, loops, type);
        UpdateFastLane(*c);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (Core* c = Editable(slot_, generation_)) {
        if (unscaledTime) c->flags |= kUnscaled;
        else c->flags &= ~kUnscaled;
    }
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    // If the handle is no longer editable, the callback is dropped without being called.
    if (Editable(slot_, generation_)) pool().extra(slot_).onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Pause() {
    if (Core* c = Editable(slot_, generation_)) c->flags |= kPaused;
    return *this;
}

Tween& Tween::Play() {
    if (Core* c = Editable(slot_, generation_)) c->flags &= ~kPaused;
    return *this;
}

void Tween::Kill(bool complete) { KillHandle(slot_, generation_, complete); }

bool Tween::IsActive() const { return IsActiveHandle(slot_, generation_); }

// IsActive goes first, since with a stale handle the slot may already hold another tween's flags.
bool Tween::IsPlaying() const { return IsActive() && !(pool().core(slot_).flags & kPaused); }

// Sequence settings share the record layout; building lives in TweenSequence.cpp.
Sequence& Sequence::SetEase(Ease ease) {
    AsTween().SetEase(ease);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween t = AsTween();
    t.SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween t = AsTween();
    t.SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaledTime) {
    Tween t = AsTween();
    t.SetUpdate(unscaledTime);
    return *this;
}

// Null removes the target.
Sequence& Sequence::SetTarget(Object* target) {
    if (Core* c = Editable(slot_, generation_)) {
        c->targetSlot = target ? target->slot() : 0;
        c->targetGeneration = target ? target->generation() : 0;
        c->cacheEpoch = 0;  // a lookup of the old target must not answer for the new one
    }
    return *this;
}

Sequence& Sequence::OnComplete(TweenCallback callback) {
    Tween t = AsTween();
    t.OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::Pause() {
    Tween t = AsTween();
    t.Pause();
    return *this;
}

Sequence& Sequence::Play() {
    Tween t = AsTween();
    t.Play();
    return *this;
}

void Sequence::Kill(bool complete) { KillHandle(slot_, generation_, complete); }

bool Sequence::IsActive() const { return IsActiveHandle(slot_, generation_); }

bool Sequence::IsPlaying() const { return AsTween().IsPlaying(); }

// Length of one loop, without the sequence's own delay or loop count; 0 once the handle is no
// longer live.
float Sequence::Duration() const {
    const uint32_t s = Live(slot_, generation_);
    return s ? pool().extra(s).seqEnd : 0.f;
}
