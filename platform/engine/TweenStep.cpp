// The tween step.
//
// Once per frame Tweens::Step runs three passes over the standalone records, in start order:
//   1. advance: add the frame time, put each record at its new time (values written, sequences
//      walk their timeline); completions and sequence callbacks are only queued here;
//   2. call back: run the queued callbacks in order. Each one re-checks that its record (and
//      the sequence it sits in) is still alive, so a callback that kills another tween or
//      destroys an object stops the callbacks that belong to them;
//   3. sweep: free finished and killed records (handles die, slots are reused).
// Records started during the step wait for the next one. A record whose target object is
// destroyed is killed in pass 1 without any callback. An exception from a setter is logged and
// kills that record only. Plain transform tweens in mid-run take a short path in pass 1 (see
// Advance): thousands of them must fit in a small part of a frame. That path reads nothing of
// the target but the value it writes (see Target), and over a few thousand records it asks for
// the records ahead (see Prefetch).
//
// A record's time maps to (loop, fraction): Restart loops run from the start values again, Yoyo
// loops alternate direction. A sequence maps its fraction to a position on its timeline and
// moves every part between the previous position and the new one: forwards, parts in start
// order that the position has reached and not yet passed; backwards (yoyo, overshooting eases),
// in reverse order. At a restart its parts return to their start values, latest first.
#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenPool.h"
#include "platform/engine/Tweens.h"

namespace tween_detail {
namespace {
// 1/60 s steps summed in floating point land a hair short of round durations.
constexpr double kTimeSlack = 1e-6;

float WrapDegrees(float d) {
    d = std::fmod(d + 180.f, 360.f);
    if (d < 0) d += 360.f;
    return d - 180.f;
}

Vec3 V3(const Value4& v) { return {v.v[0], v.v[1], v.v[2]}; }
void Put(Value4& out, Vec3 v) {
    out.v[0] = v.x;
    out.v[1] = v.y;
    out.v[2] = v.z;
}

Vec3 LerpMasked(Vec3 current, const Value4& from, const Value4& to, float e, uint16_t flags) {
    if (flags & kAxisX) current.x = from.v[0] + (to.v[0] - from.v[0]) * e;
    if (flags & kAxisY) current.y = from.v[1] + (to.v[1] - from.v[1]) * e;
    if (flags & kAxisZ) current.z = from.v[2] + (to.v[2] - from.v[2]) * e;
    return current;
}

Vec3& ShakeProperty(Transform* t, uint8_t which) {
    switch (static_cast<ShakeOf>(which)) {
        case ShakeOf::Position: return t->localPosition;
        case ShakeOf::Rotation: return t->localEulerAngles;
        case ShakeOf::Scale: break;
    }
    return t->localScale;
}

void Capture(uint32_t slot, Core& c, Object* target) {
    Pool& p = pool();
    Extra& x = p.extra(slot);
    Transform* t = nullptr;
    if (c.kind >= Kind::Position && c.kind <= Kind::Shake) t = static_cast<GameObject*>(target)->transform();
    switch (c.kind) {
        case Kind::Position: Put(c.from, t->position()); break;
        case Kind::LocalPosition: Put(c.from, t->localPosition); break;
        case Kind::Scale: Put(c.from, t->localScale); break;
        case Kind::LocalRotation: {
            Put(c.from, t->localEulerAngles);
            if (c.flags & kWorldRotation) {
                const float parentZ = t->parent() ? t->parent()->worldRotationZ() : 0.f;
                c.to.v[2] -= parentZ;
            }
            break;
        }
        case Kind::Path: path(x.pathStore).Build(t->position()); break;
        case Kind::LocalPath: path(x.pathStore).Build(t->localPosition); break;
        case Kind::Shake: Put(c.from, ShakeProperty(t, c.aux)); break;
        case Kind::FloatField: c.from.v[0] = *x.field; break;
        case Kind::GenericFloat:
        case Kind::GenericVec3:
        case Kind::GenericColor: c.from = x.getter(); break;
        case Kind::Callback:
        case Kind::Sequence: break;
    }
}

void Apply(uint32_t slot, Core& c, Object* target, float e) {
    Pool& p = pool();
    switch (c.kind) {
        case Kind::Position: {
            Transform* t = static_cast<GameObject*>(target)->transform();
            const bool all = (c.flags & kAxes) == kAxes;
            if (!t->parent()) t->localPosition = LerpMasked(t->localPosition, c.from, c.to, e, c.flags);
            else t->SetPosition(LerpMasked(all ? Vec3{} : t->position(), c.from, c.to, e, c.flags));
            break;
        }
        case Kind::LocalPosition: {
            Transform* t = static_cast<GameObject*>(target)->transform();
            t->localPosition = LerpMasked(t->localPosition, c.from, c.to, e, c.flags);
            break;
        }
        case Kind::Scale:
            static_cast<GameObject*>(target)->transform()->localScale = Lerp(V3(c.from), V3(c.to), e);
            break;
        case Kind::LocalRotation: {
            // The short way round; the end lands on the angles asked for, not on a wrapped equal.
            Vec3& angles = static_cast<GameObject*>(target)->transform()->localEulerAngles;
            if (e == 1.f) {
                angles = V3(c.to);
                break;
            }
            for (int i = 0; i < 3; ++i) {
                const float value = c.from.v[i] + WrapDegrees(c.to.v[i] - c.from.v[i]) * e;
                (i == 0 ? angles.x : i == 1 ? angles.y : angles.z) = value;
            }
            break;
        }
        case Kind::Path:
            static_cast<GameObject*>(target)->transform()->SetPosition(path(p.extra(slot).pathStore).Evaluate(e));
            break;
        case Kind::LocalPath:
            static_cast<GameObject*>(target)->transform()->localPosition = path(p.extra(slot).pathStore).Evaluate(e);
            break;
        case Kind::Shake: {
            Transform* t = static_cast<GameObject*>(target)->transform();
            ShakeProperty(t, c.aux) = V3(c.from) + ShakeOffset(c, p.extra(slot), e);
            break;
        }
        case Kind::FloatField: *p.extra(slot).field = c.from.v[0] + (c.to.v[0] - c.from.v[0]) * e; break;
        case Kind::GenericFloat:
        case Kind::GenericVec3:
        case Kind::GenericColor: {
            Value4 v;
            for (int i = 0; i < 4; ++i) v.v[i] = c.from.v[i] + (c.to.v[i] - c.from.v[i]) * e;
            p.extra(slot).setter(v);
            break;
        }
        case Kind::Callback:
        case Kind::Sequence: break;
    }
}

void Queue(uint32_t slot) {
    Pool& p = pool();
    if (!p.extra(slot).onComplete) return;
    p.pending.push_back({slot, p.generation(slot), p.currentRoot, p.currentRootGeneration});
}

// Moves the parts of a sequence from timeline position a to b.
Outcome Move(uint32_t seq, double a, double b) {
    Pool& p = pool();
    Extra& x = p.extra(seq);
    if (b >= a) {
        for (uint32_t child = x.firstChild; child; child = p.extra(child).next) {
            Extra& cx = p.extra(child);
            Core& cc = p.core(child);
            if (b + kTimeSlack < cx.start) break;  // parts are kept in start order
            if (cc.flags & kDone) continue;
            cc.flags |= kTouched;
            const Outcome o = Render(child, std::max(0.0, b - cx.start));
            if (o == Outcome::TargetGone) return o;
            if (o == Outcome::Finished) {
                cc.flags |= kDone;
                Queue(child);
            }
        }
        return Outcome::Running;
    }
    for (uint32_t child = x.lastChild; child; child = p.extra(child).prev) {
        Extra& cx = p.extra(child);
        Core& cc = p.core(child);
        if (!(cc.flags & kTouched)) continue;
        const double local = b - cx.start;
        if (local >= FullDuration(cc)) continue;  // still past its end
        if (cc.kind != Kind::Sequence && !(cc.flags & kStarted)) {
            if (local <= 0) cc.flags &= ~(kTouched | kDone);  // a callback, or a part still in its delay
            continue;
        }
        cc.flags &= ~kDone;
        const Outcome o = Render(child, std::max<double>(local, cc.delay));
        if (o == Outcome::TargetGone) return o;
        if (local <= 0) cc.flags &= ~kTouched;
    }
    return Outcome::Running;
}

Outcome RenderSequence(uint32_t slot, Core& c, int loop, float eased) {
    Pool& p = pool();
    Extra& x = p.extra(slot);
    if (!(c.flags & kStarted)) {
        c.flags |= kStarted;
        x.prevLoop = 0;
        x.prevPosition = 0;
    }
    const double end = x.seqEnd;
    const bool yoyo = c.flags & kYoyo;
    // Finish the loops passed since the last step (a long frame can span several).
    int guard = 0;
    while (x.prevLoop < loop) {
        const bool backwards = yoyo && (x.prevLoop & 1);
        if (Move(slot, x.prevPosition, backwards ? 0 : end) == Outcome::TargetGone) return Outcome::TargetGone;
        ++x.prevLoop;
        if (yoyo) {
            x.prevPosition = backwards ? 0.f : static_cast<float>(end);
        } else {
            if (Rewind(slot) == Outcome::TargetGone) return Outcome::TargetGone;
            x.prevPosition = 0;
        }
        if (++guard > 1000) x.prevLoop = loop;  // tiny loops in a huge step: skip ahead
    }
    const double position = end * eased;
    if (Move(slot, x.prevPosition, position) == Outcome::TargetGone) return Outcome::TargetGone;
    x.prevPosition = static_cast<float>(position);
    return Outcome::Running;
}
}  // namespace

double FullDuration(const Core& c) {
    return c.delay + static_cast<double>(c.duration) * (c.loops > 0 ? c.loops : 1);
}

Outcome Rewind(uint32_t slot) {
    Pool& p = pool();
    Extra& x = p.extra(slot);
    for (uint32_t child = x.lastChild; child; child = p.extra(child).prev) {
        Core& cc = p.core(child);
        if (cc.flags & kTouched) {
            if (cc.kind == Kind::Sequence) {
                if (Rewind(child) == Outcome::TargetGone) return Outcome::TargetGone;
                p.extra(child).prevLoop = 0;
                p.extra(child).prevPosition = 0;
            } else if (cc.flags & kStarted) {
                if (Render(child, cc.delay) == Outcome::TargetGone) return Outcome::TargetGone;
            }
        }
        cc.flags &= ~(kTouched | kDone);
    }
    return Outcome::Running;
}

Outcome Render(uint32_t slot, double time, bool final) {
    Pool& p = pool();
    Core& c = p.core(slot);
    double pos = time - c.delay;
    if (pos < 0) {
        if (!final) return Outcome::Running;
        pos = 0;
    }
    Object* target = Target(c);
    if (c.targetSlot && !target) return Outcome::TargetGone;
    // Loops run so far, and how far into the current one (1 at the end of the last).
    const double loops = pos * c.perSecond;
    int loop = 0;
    float fraction = 1;
    bool finished = true;
    if (c.duration <= 0) {
        loop = c.loops > 0 ? c.loops - 1 : 0;  // zero-length records run once, whatever their loops
    } else if (c.loops > 0 && loops + kTimeSlack * c.perSecond >= c.loops) {
        loop = c.loops - 1;
    } else if (final) {
        loop = std::max(0, static_cast<int>(std::ceil(loops - 1e-9)) - 1);
    } else {
        finished = false;
        loop = static_cast<int>(loops);
        fraction = static_cast<float>(loops - loop);
    }
    if ((c.flags & kYoyo) && (loop & 1)) fraction = 1 - fraction;
    const float eased = EaseCurve::Evaluate(c.ease, fraction);

    if (c.kind == Kind::Sequence) {
        const Outcome o = RenderSequence(slot, c, loop, eased);
        if (o == Outcome::TargetGone) return o;
    } else if (c.kind != Kind::Callback) {
        if (!(c.flags & kStarted)) {
            Capture(slot, c, target);
            c.flags |= kStarted;
            UpdateFastLane(c);
        }
        Apply(slot, c, target, eased);
    }
    return finished ? Outcome::Finished : Outcome::Running;
}

}  // namespace tween_detail

using namespace tween_detail;

namespace {
// The common case, kept short so a loop over many tweens stays quick: a started transform
// tween, past its delay and not finishing in this step, on a live object. Everything else
// takes the general path (Render).
enum class Lane : uint8_t { Skip, Fast, General };

Lane Advance(Core& c, float deltaTime, float unscaledDeltaTime, Vec3& value) {
    const uint16_t flags = c.flags;
    if (c.state != State::Active || (flags & (kNested | kPaused))) return Lane::Skip;
    const float dt = (flags & kUnscaled) ? unscaledDeltaTime : deltaTime;
    const double elapsed = c.elapsed + dt;
    c.elapsed = elapsed;
    if (!(flags & kFast) || elapsed >= c.fastUntil || elapsed < c.delay) return Lane::General;
    // Float time inside the loop; at each new loop it is set again from the elapsed time, so it
    // never drifts from what the general path would show.
    float inLoop = c.loopTime + dt;
    if (inLoop >= c.duration) {
        SyncLoop(c);
        inLoop = c.loopTime;
    } else {
        c.loopTime = inLoop;
    }
    float fraction = inLoop * c.loopRate;
    if ((flags & kYoyo) && (c.loopIndex & 1)) fraction = 1 - fraction;
    value = Lerp(V3(c.from), V3(c.to), EaseCurve::Evaluate(c.ease, fraction));
    return Lane::Fast;
}

// Stores a value computed by Advance; false when the record needs the general path.
bool Store(Core& c, Vec3 value) {
    Object* target = Target(c);
    if (!target) return false;
    Transform* t = static_cast<GameObject*>(target)->transform();
    if (c.kind == Kind::Scale) {
        t->localScale = value;
        return true;
    }
    if (c.kind == Kind::Position && !(c.flags & kTopLevel)) return false;  // world position: general path
    Vec3& out = t->localPosition;
    if ((c.flags & kAxes) == kAxes) {
        out = value;
    } else {
        if (c.flags & kAxisX) out.x = value.x;
        if (c.flags & kAxisY) out.y = value.y;
        if (c.flags & kAxisZ) out.z = value.z;
    }
    return true;
}

// Past the caches (tens of thousands of tweens) the step would wait on memory for every record:
// they sit in chunks and are reached through the active list, which the hardware does not read
// ahead on its own. A few thousand stay in the caches, where asking ahead only costs. (Asking for
// the targets too measured slower: a target's address has to be read from its record first.)
constexpr size_t kPrefetchFrom = 4096;
constexpr size_t kRecordsAhead = 16;

[[gnu::always_inline]] inline void Prefetch(Pool& p, size_t i, size_t n) {
    if (i + kRecordsAhead >= n) return;
    const char* record = reinterpret_cast<const char*>(&p.core(p.active[i + kRecordsAhead]));
    __builtin_prefetch(record);
    __builtin_prefetch(record + sizeof(Core) - 1);
}

void Sweep() {
    Pool& p = pool();
    if (!p.sweepDue) return;
    p.sweepDue = false;
    p.dying.clear();
    size_t kept = 0;
    for (uint32_t slot : p.active) {
        Core& c = p.core(slot);
        if (c.state == State::Free || (c.flags & kNested)) continue;  // nested: freed with its sequence
        if (c.state == State::Active) p.active[kept++] = slot;
        else p.dying.push_back(slot);
    }
    p.active.resize(kept);
    for (uint32_t slot : p.dying) FreeRecord(slot);
    p.dying.clear();
}
}  // namespace

void Tweens::Step(float deltaTime, float unscaledDeltaTime) {
    Pool& p = pool();
    if (p.inStep) return;
    p.inStep = true;
    p.inPass = true;
    const size_t n = p.active.size();
    const bool ahead = n >= kPrefetchFrom;
    for (size_t i = 0; i < n; ++i) {
        if (ahead) Prefetch(p, i, n);
        const uint32_t slot = p.active[i];
        Core& c = p.core(slot);
        Vec3 value;
        const Lane lane = Advance(c, deltaTime, unscaledDeltaTime, value);
        if (lane == Lane::Skip || (lane == Lane::Fast && Store(c, value))) continue;
        if (c.flags & kFast) SyncLoop(c);
        p.currentRoot = slot;
        p.currentRootGeneration = p.generation(slot);
        Outcome o;
        try {
            o = Render(slot, c.elapsed);
        } catch (...) {
            ExceptionBoundary::Report(c.targetSlot ? Object::Resolve(c.targetSlot, c.targetGeneration) : nullptr,
                                      "tween");
            o = Outcome::TargetGone;
        }
        if (o == Outcome::Running || c.state != State::Active) continue;  // a setter may have killed it
        p.sweepDue = true;
        if (o == Outcome::TargetGone) {
            c.state = State::Killed;
            continue;
        }
        c.state = State::Completing;
        p.pending.push_back({slot, p.currentRootGeneration, slot, p.currentRootGeneration});
    }
    p.currentRoot = 0;
    p.inPass = false;
    DeliverPending(0);
    Sweep();
    p.inStep = false;
}

int Tweens::Kill(Object* target, bool complete) {
    if (!target) return 0;
    Pool& p = pool();
    const uint32_t slot = target->slot(), generation = target->generation();
    int killed = 0;
    const size_t n = p.active.size();  // tweens started by completions below are not ours
    for (size_t i = 0; i < n; ++i) {
        const uint32_t s = p.active[i];
        const Core& c = p.core(s);
        if (c.state != State::Active || (c.flags & kNested)) continue;
        if (c.targetSlot != slot || c.targetGeneration != generation) continue;
        KillRecord(s, complete);
        ++killed;
    }
    return killed;
}

int Tweens::Kill(Transform* target, bool complete) { return target ? Kill(target->gameObject(), complete) : 0; }

bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    Pool& p = pool();
    for (uint32_t s : p.active) {
        const Core& c = p.core(s);
        if (c.state == State::Active && !(c.flags & kNested) && c.targetSlot == target->slot() &&
            c.targetGeneration == target->generation())
            return true;
    }
    return false;
}

void Tweens::Clear() {
    Pool& p = pool();
    for (uint32_t s : p.active) {
        Core& c = p.core(s);
        if (c.state == State::Active || c.state == State::Completing) c.state = State::Killed;
    }
    p.sweepDue = true;
    if (p.inStep) return;  // the step's sweep frees them
    p.pending.clear();
    Sweep();
}

int Tweens::ActiveCount() {
    Pool& p = pool();
    int n = 0;
    for (uint32_t s : p.active) {
        const Core& c = p.core(s);
        if (c.state == State::Active && !(c.flags & kNested)) ++n;
    }
    return n;
}
