#pragma once
// Tween engine internals: the pooled records behind Tween and Sequence handles.
//
// A record is split in two: `Core` holds what the per-frame step reads (timing, ease, target,
// start and end values), `Extra` holds callbacks and sequence links. Records live in chunks
// that never move, so a callback runs in place even while new tweens grow the pool. Slots and
// their generations come from a SlotTable (slot 0 empty, spent slots retired); a slot's
// generation grows when the record is freed, which happens only at the end of a step (or at once
// when no step is running).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Ease.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/NoDestroy.h"
#include "platform/engine/Object.h"
#include "platform/engine/SlotTable.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Tweens.h"

namespace tween_detail {

enum class Kind : uint8_t {
    Callback,
    Position,
    LocalPosition,
    Scale,
    LocalRotation,
    Path,
    LocalPath,
    Shake,
    FloatField,
    GenericFloat,
    GenericVec3,
    GenericColor,
    Sequence,
};

enum class State : uint8_t {
    Free,
    Active,
    Completing,  // finished during this step; its completion is queued
    Done,
    Killed,
};

enum Flags : uint16_t {
    kUnscaled = 1 << 0,
    kYoyo = 1 << 1,
    kStarted = 1 << 2,   // start values read
    kPaused = 1 << 3,
    kNested = 1 << 4,    // part of a sequence
    kAxisX = 1 << 5,
    kAxisY = 1 << 6,
    kAxisZ = 1 << 7,
    kTouched = 1 << 8,   // inside a sequence: reached in the current loop
    kDone = 1 << 9,      // inside a sequence: passed its end in the current loop
    kWorldRotation = 1 << 10,
    kFadeOut = 1 << 11,
    kFast = 1 << 12,     // started plain transform tween: the step's short path may take it
    kTopLevel = 1 << 13, // the cached target's transform had no parent when it was resolved
    kAxes = kAxisX | kAxisY | kAxisZ,
};

enum class ShakeOf : uint8_t { Scale, Position, Rotation };

struct Value4 {
    float v[4] = {0, 0, 0, 0};
};

struct Core {
    double elapsed = 0;  // seconds since start, delay included
    double fastUntil = 0;  // elapsed time from which the short path hands over (the end)
    double perSecond = 0;  // 1 / duration (0 for zero-length records): no division per step
    float delay = 0;
    float duration = 0;
    float loopTime = 0;    // short path: seconds into the current loop, which loop, 1 / duration
    int32_t loopIndex = 0;
    float loopRate = 0;
    int32_t loops = 1;   // -1: for ever
    Kind kind = Kind::Callback;
    State state = State::Free;
    Ease ease = Ease::OutQuad;
    uint8_t aux = 0;     // path store present / shake property
    uint16_t flags = 0;
    uint32_t targetSlot = 0;  // object whose destruction ends the tween (0: none)
    uint32_t targetGeneration = 0;
    uint32_t cacheEpoch = 0;  // `cached` holds the resolved target while this matches the pool's
    Object* cached = nullptr;
    Value4 from;
    Value4 to;
};

struct Extra {
    TweenCallback onComplete;
    InlineFunction<Value4(), 32> getter;
    InlineFunction<void(const Value4&), 32> setter;
    float* field = nullptr;
    uint32_t pathStore = 0;  // index + 1 into the path stores
    // Sequence links (slots).
    uint32_t parent = 0;
    uint32_t firstChild = 0;
    uint32_t lastChild = 0;
    uint32_t next = 0;
    uint32_t prev = 0;
    float start = 0;       // position inside the parent sequence
    // Sequence timeline.
    float seqEnd = 0;      // duration of one loop
    float lastStart = 0;   // where Join puts the next part
    float prevPosition = 0;
    int32_t prevLoop = 0;
    // Shake.
    int32_t vibrato = 10;
    float randomness = 90;
    uint32_t seed = 0;
};

constexpr uint32_t kChunkBits = 8;
constexpr uint32_t kChunkSize = 1u << kChunkBits;

struct Chunk {
    Core core[kChunkSize];
    Extra extra[kChunkSize];
};

struct PathStore;

struct Pending {
    uint32_t slot;        // record whose callback runs
    uint32_t generation;
    uint32_t root;        // standalone record that must still be alive (slot == root for its own completion)
    uint32_t rootGeneration;
};

inline void SetDuration(Core& c, float seconds) {
    c.duration = seconds > 0 ? seconds : 0.f;
    c.perSecond = c.duration > 0 ? 1.0 / c.duration : 0.0;
    c.loopRate = static_cast<float>(c.perSecond);
}

// The short path counts time inside the loop; this sets it from the record's elapsed time.
inline void SyncLoop(Core& c) {
    const double pos = std::max(0.0, c.elapsed - c.delay);
    const double loops = pos * c.perSecond;
    c.loopIndex = static_cast<int32_t>(loops);
    c.loopTime = static_cast<float>((loops - c.loopIndex) * c.duration);
}

// Keeps the short-path data of a started record in step with its timing.
inline void UpdateFastLane(Core& c) {
    const bool plain = c.kind == Kind::Position || c.kind == Kind::LocalPosition || c.kind == Kind::Scale;
    if (!plain || !(c.flags & kStarted) || (c.flags & kNested) || c.duration <= 0) {
        c.flags &= ~kFast;
        return;
    }
    c.flags |= kFast;
    c.fastUntil = c.loops < 0 ? 1e300 : c.delay + static_cast<double>(c.duration) * c.loops - 1e-6;
    SyncLoop(c);
}

struct Pool {
    std::vector<std::unique_ptr<Chunk>> chunks;
    SlotTable<> slots;                 // the chunks hold a record for every slot below slots.size()
    std::vector<uint32_t> active;      // standalone records in start order
    std::vector<Pending> pending;      // completions of the running step
    std::vector<std::unique_ptr<PathStore>> paths;
    std::vector<uint32_t> freePaths;
    bool inStep = false;   // between the start and end of Tweens::Step
    bool inPass = false;   // while records are advanced (values being written)
    uint32_t currentRoot = 0;  // standalone record being advanced (owner of queued callbacks)
    uint32_t currentRootGeneration = 0;
    std::vector<uint32_t> dying;  // scratch for the end-of-step sweep
    bool sweepDue = false;        // a record left the running state since the last sweep
    // Target lookups are cached until any object is destroyed or freed or the hierarchy changes
    // (then every cache is stale at once); see Target.
    uint64_t cacheFreed = ~0ull;
    uint32_t cacheActivation = 0;
    uint32_t cacheEpoch = 1;
    uint32_t nextSeed = 0x9e3779b9u;

    Core& core(uint32_t slot) { return chunks[slot >> kChunkBits]->core[slot & (kChunkSize - 1)]; }
    Extra& extra(uint32_t slot) { return chunks[slot >> kChunkBits]->extra[slot & (kChunkSize - 1)]; }
    uint32_t generation(uint32_t slot) const { return slots.generation(slot); }
};

extern NoDestroy<Pool> gPool;
inline Pool& pool() { return *gPool; }

// New record, state Active, listed as standalone.
uint32_t Allocate(Kind kind, const Object* target, float duration);
// Slot of a live (Active or Completing) record answering to this handle, else 0.
uint32_t Live(uint32_t slot, uint32_t generation);
// Kill(complete) of a standalone record.
void KillRecord(uint32_t slot, bool complete);
// Frees a record and everything nested in it.
void FreeRecord(uint32_t slot);
// Delivers the completions queued from index `from` on, then drops them.
void DeliverPending(size_t from);

enum class Outcome : uint8_t { Running, Finished, TargetGone };
// Puts the record at `time` seconds since its start (delay included). `final` puts an endless
// record at the end of the loop that time falls in, as if it were its last.
Outcome Render(uint32_t slot, double time, bool final = false);
// Length of a record from its start to its last loop's end (delay included; endless: one loop).
double FullDuration(const Core& c);
// The parts of a sequence back to their start values (restart), later parts first.
Outcome Rewind(uint32_t slot);

// Paths.
struct PathStore {
    static constexpr int kMaxPoints = 16;  // start + 15
    static constexpr int kMaxResolution = 32;
    PathType type = PathType::CatmullRom;
    int resolution = 10;
    int count = 0;  // waypoints given (before the start is known)
    int points = 0;  // built path points, start included
    Vec3 waypoint[kMaxPoints - 1];
    Vec3 point[kMaxPoints];
    float length[(kMaxPoints - 1) * kMaxResolution + 1];
    float total = 0;

    void Build(Vec3 start);
    Vec3 Evaluate(float fraction) const;
};
uint32_t AcquirePath();
void ReleasePath(uint32_t store);
PathStore& path(uint32_t store);

// Offset of a shake at fraction f of one loop.
Vec3 ShakeOffset(const Core& c, const Extra& e, float f);

// The record's target, or nullptr when it has one and it is gone. A lookup is cached while no
// object has been destroyed, freed or re-parented since it was made: every destroy and every
// parent change moves the activation epoch, every release moves the freed count. So a cached
// pointer is alive without reading the object, and kTopLevel (no parent) still holds; the step's
// short path then touches nothing of the target but the value it writes.
inline uint32_t TargetEpoch() {
    Pool& p = pool();
    const uint64_t freed = Object::freedCount();
    const uint32_t activation = GameObject::activationEpoch();
    if (freed != p.cacheFreed || activation != p.cacheActivation) {
        p.cacheFreed = freed;
        p.cacheActivation = activation;
        if (++p.cacheEpoch == 0) p.cacheEpoch = 1;  // 0 is what a fresh record holds
    }
    return p.cacheEpoch;
}

inline Object* Target(Core& c) {
    const uint32_t epoch = TargetEpoch();
    if (c.cacheEpoch == epoch) return c.cached;
    c.cached = c.targetSlot ? Object::Resolve(c.targetSlot, c.targetGeneration) : nullptr;
    c.cacheEpoch = epoch;
    c.flags &= ~kTopLevel;
    if (c.cached && c.kind >= Kind::Position && c.kind <= Kind::Shake &&
        !static_cast<GameObject*>(c.cached)->transform()->parent())
        c.flags |= kTopLevel;
    return c.cached;
}
}  // namespace tween_detail
