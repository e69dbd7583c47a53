// Starting tweens: each call takes a pooled record, fills in what it moves and how, and lists it
// for the next step. Start values are read at the first step, not here.
#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenPool.h"
#include "platform/engine/Tweens.h"

using namespace tween_detail;

namespace {
// Slot 0 means no tween was started and becomes the empty handle. Otherwise the slot's current
// generation is stamped in, so the handle stops matching once the slot is released.
Tween Handle(uint32_t slot) { return slot ? Tween(slot, pool().generation(slot)) : Tween(); }

void SetTo(Core& c, Vec3 v) {
    c.to.v[0] = v.x;
    c.to.v[1] = v.y;
    c.to.v[2] = v.z;
}

// A transform tween targets the transform's game object.
uint32_t TransformRecord(Kind kind, Transform* t, float duration, const char* what) {
    // Returns 0 when there is nothing to move. Callers must test for it before touching the
    // record, since slot 0 belongs to no tween.
    if (!t || !t->gameObject() || !t->gameObject()->IsAlive()) {
        Debug::LogWarning(fmt::format("{} tween not started: no live transform", what));
        return 0;
    }
    return Allocate(kind, t->gameObject(), duration);
}

// Shared by position, scale and rotation tweens: kind says what is moved, and axes holds extra
// flag bits. They are added with |= so that flags already set on the record survive.
Tween Move(Kind kind, Transform* t, Vec3 to, uint16_t axes, float duration) {
    const uint32_t slot = TransformRecord(kind, t, duration, "Move");
    if (!slot) return {};
    Core& c = pool().core(slot);
    SetTo(c, to);
    c.flags |= axes;
    return Handle(slot);
}

Tween Path(Kind kind, Transform* t, std::span<const Vec3> points, float duration, PathOptions options) {
    const uint32_t slot = TransformRecord(kind, t, duration, "Path");
    if (!slot) return {};
    Pool& p = pool();
    // Taken only after the slot is certain, so a refused tween does not use up a path store.
    const uint32_t store = AcquirePath();
    p.extra(slot).pathStore = store;
    PathStore& s = path(store);
    // One less than the store's limit. Points beyond it are dropped with an error, and the tween
    // still starts with those that fit.
    constexpr size_t kMax = PathStore::kMaxPoints - 1;
    if (points.size() > kMax)
        Debug::LogError(fmt::format("Path tween: {} points given, only the first {} are used", points.size(), kMax));
    s.count = static_cast<int>(std::min(points.size(), kMax));
    std::copy_n(points.begin(), s.count, s.waypoint);
    s.type = options.type;
    // At least 1, so a resolution of 0 or below is raised to 1 and a too large one cut to the
    // maximum.
    s.resolution = std::clamp(options.resolution, 1, PathStore::kMaxResolution);
    // Both are zeroed here so that no figure of an earlier path can remain in the store.
    s.points = 0;
    s.total = 0;
    return Handle(slot);
}

Tween Shake(Transform* t, float duration, ShakeOptions options, ShakeOf what) {
    const uint32_t slot = TransformRecord(Kind::Shake, t, duration, "Shake");
    if (!slot) return {};
    Pool& p = pool();
    Core& c = p.core(slot);
    Extra& x = p.extra(slot);
    // For a shake, the target field carries the strength per axis, not an end value; aux says
    // which property is shaken.
    SetTo(c, options.strength);
    c.aux = static_cast<uint8_t>(what);
    // Set here in place of the usual default; a SetEase chained to the returned handle comes later
    // and can still change it.
    c.ease = Ease::Linear;
    if (options.fadeOut) c.flags |= kFadeOut;
    // 0 or a negative vibrato becomes 1.
    x.vibrato = std::max(1, options.vibrato);
    x.randomness = options.randomness;
    // Each shake takes the next number of one shared sequence, so shakes started together differ,
    // while the same starting seed and order of starts give the same seeds again. From 0 the next
    // seed is 1013904223. Unsigned overflow simply wraps.
    p.nextSeed = p.nextSeed * 1664525u + 1013904223u;
    x.seed = p.nextSeed;
    return Handle(slot);
}

// One four-float form for all generic tweens, with unused places set to 0: Vec3 {1, 2, 3} becomes
// {1, 2, 3, 0}.
Value4 Pack(float v) { return Value4{{v, 0, 0, 0}}; }
Value4 Pack(Vec3 v) { return Value4{{v.x, v.y, v.z, 0}}; }
Value4 Pack(Color c) { return Value4{{c.r, c.g, c.b, c.a}}; }

// Declared without a body, so a type that has no version below fails to build instead of being
// misread.
template <class T> T Unpack(const Value4& v);
template <> float Unpack<float>(const Value4& v) { return v.v[0]; }
template <> Vec3 Unpack<Vec3>(const Value4& v) { return {v.v[0], v.v[1], v.v[2]}; }
template <> Color Unpack<Color>(const Value4& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

// Wraps a typed getter and setter in ones that speak Value4, so float, Vec3 and Color tweens share
// the same record fields.
template <class T, class Getter, class Setter>
Tween Generic(Kind kind, Object* owner, Getter getter, Setter setter, T to, float duration) {
    // Must be tested before wrapping: the lambdas below are never empty themselves, so a missing
    // getter would only show when it is called.
    if (!getter || !setter) {
        Debug::LogWarning("Tween not started: getter or setter missing");
        return {};
    }
    const uint32_t slot = Allocate(kind, owner, duration);
    Pool& p = pool();
    p.core(slot).to = Pack(to);
    Extra& x = p.extra(slot);
    x.getter = [g = std::move(getter)]() { return Pack(g()); };
    x.setter = [s = std::move(setter)](const Value4& v) { s(Unpack<T>(v)); };
    return Handle(slot);
}
}  // namespace

Tween Tweens::MoveTo(Transform* t, Vec3 to, float d) { return Move(Kind::Position, t, to, kAxes, d); }
// The single-axis calls pass the flag of their axis along with the target; the zeros only fill the
// other two components.
Tween Tweens::MoveX(Transform* t, float x, float d) { return Move(Kind::Position, t, {x, 0, 0}, kAxisX, d); }
Tween Tweens::MoveY(Transform* t, float y, float d) { return Move(Kind::Position, t, {0, y, 0}, kAxisY, d); }
Tween Tweens::MoveZ(Transform* t, float z, float d) { return Move(Kind::Position, t, {0, 0, z}, kAxisZ, d); }
Tween Tweens::LocalMoveTo(Transform* t, Vec3 to, float d) { return Move(Kind::LocalPosition, t, to, kAxes, d); }
Tween Tweens::LocalMoveX(Transform* t, float x, float d) { return Move(Kind::LocalPosition, t, {x, 0, 0}, kAxisX, d); }
Tween Tweens::LocalMoveY(Transform* t, float y, float d) { return Move(Kind::LocalPosition, t, {0, y, 0}, kAxisY, d); }
Tween Tweens::LocalMoveZ(Transform* t, float z, float d) { return Move(Kind::LocalPosition, t, {0, 0, z}, kAxisZ, d); }

Tween Tweens::PathTo(Transform* t, std::span<const Vec3> points, float d, PathOptions o) {
    return Path(Kind::Path, t, points, d, o);
}
Tween Tweens::LocalPathTo(Transform* t, std::span<const Vec3> points, float d, PathOptions o) {
    return Path(Kind::LocalPath, t, points, d, o);
}

// Scale and rotation pass no axis flags.
Tween Tweens::ScaleTo(Transform* t, Vec3 to, float d) { return Move(Kind::Scale, t, to, 0, d); }
Tween Tweens::ScaleTo(Transform* t, float uniform, float d) { return ScaleTo(t, Vec3{uniform, uniform, uniform}, d); }
Tween Tweens::LocalRotateTo(Transform* t, Vec3 euler, float d) { return Move(Kind::LocalRotation, t, euler, 0, d); }
// World rotation is not a kind of its own: it is a local rotation tween with a flag added.
Tween Tweens::RotateTo(Transform* t, Vec3 euler, float d) {
    return Move(Kind::LocalRotation, t, euler, kWorldRotation, d);
}

Tween Tweens::ShakeScale(Transform* t, float d, ShakeOptions o) { return Shake(t, d, o, ShakeOf::Scale); }
Tween Tweens::ShakePosition(Transform* t, float d, ShakeOptions o) { return Shake(t, d, o, ShakeOf::Position); }
Tween Tweens::ShakeRotation(Transform* t, float d, ShakeOptions o) { return Shake(t, d, o, ShakeOf::Rotation); }

// The record keeps the bare pointer, so the float must live as long as the tween. Pass the object
// that holds it as owner, since the owner's destruction ends the tween.
Tween Tweens::To(Object* owner, float* field, float to, float duration) {
    if (!field) {
        Debug::LogWarning("Tween not started: no field");
        return {};
    }
    const uint32_t slot = Allocate(Kind::FloatField, owner, duration);
    pool().core(slot).to.v[0] = to;
    pool().extra(slot).field = field;
    return Handle(slot);
}

Tween Tweens::To(Object* owner, FloatGetter getter, FloatSetter setter, float to, float duration) {
    return Generic(Kind::GenericFloat, owner, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(Object* owner, Vec3Getter getter, Vec3Setter setter, Vec3 to, float duration) {
    return Generic(Kind::GenericVec3, owner, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(Object* owner, ColorGetter getter, ColorSetter setter, Color to, float duration) {
    return Generic(Kind::GenericColor, owner, std::move(getter), std::move(setter), to, duration);
}

// A tween of zero length that only waits. The callback takes the completion's place, so killing
// the handle without completion cancels the call, and Kill(true) makes it at once. A negative
// delay counts as 0.
Tween Tweens::DelayedCall(Object* owner, float delay, TweenCallback callback) {
    const uint32_t slot = Allocate(Kind::Callback, owner, 0);
    Pool& p = pool();
    p.core(slot).delay = std::max(0.f, delay);
    p.extra(slot).onComplete = std::move(callback);
    return Handle(slot);
}
