#pragma once
// Starting tweens, killing them by target, and the per-frame step.
//
// Every tween has a target object: the game object of a transform, or the owner given to the
// generic forms. When the target is destroyed the tween ends silently, without its completion.
// Thin wrappers for other types (canvas group alpha, image colour, audio volume) sit on To():
//
//   Tweens::To(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.f, 2.f);
//
// Starting a tween or a sequence, and stepping them, allocates nothing once the pool has grown
// to the number of tweens alive at a time.
#include <span>

#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Tween.h"

class Object;
class Transform;

enum class PathType : uint8_t { Linear, CatmullRom };

struct PathOptions {
    PathType type = PathType::CatmullRom;
    int resolution = 10;  // samples per segment for measuring length (constant speed along the path)
};

struct ShakeOptions {
    Vec3 strength = Vec3::one();
    int vibrato = 10;         // shakes per second
    float randomness = 90;    // degrees of direction change between shakes (0..180)
    bool fadeOut = true;      // shakes shrink to nothing by the end
};

using FloatGetter = InlineFunction<float(), 24>;
using FloatSetter = InlineFunction<void(float), 24>;
using Vec3Getter = InlineFunction<Vec3(), 24>;
using Vec3Setter = InlineFunction<void(Vec3), 24>;
using ColorGetter = InlineFunction<Color(), 24>;
using ColorSetter = InlineFunction<void(Color), 24>;

namespace Tweens {
// World position (the Y/Z/X forms move one axis and leave the others free).
Tween MoveTo(Transform* transform, Vec3 to, float duration);
Tween MoveX(Transform* transform, float x, float duration);
Tween MoveY(Transform* transform, float y, float duration);
Tween MoveZ(Transform* transform, float z, float duration);
Tween LocalMoveTo(Transform* transform, Vec3 to, float duration);
Tween LocalMoveX(Transform* transform, float x, float duration);
Tween LocalMoveY(Transform* transform, float y, float duration);
Tween LocalMoveZ(Transform* transform, float z, float duration);

// Along points (x, y and z), from where the transform is when the tween starts; a first point
// equal to that start is skipped. At most 15 points.
Tween PathTo(Transform* transform, std::span<const Vec3> points, float duration, PathOptions options = {});
Tween LocalPathTo(Transform* transform, std::span<const Vec3> points, float duration, PathOptions options = {});

Tween ScaleTo(Transform* transform, Vec3 to, float duration);
Tween ScaleTo(Transform* transform, float uniform, float duration);
// Euler degrees, each axis the shortest way round.
Tween LocalRotateTo(Transform* transform, Vec3 eulerTo, float duration);
Tween RotateTo(Transform* transform, Vec3 worldEulerTo, float duration);

// Back and forth around the value at the start, ending on it.
Tween ShakeScale(Transform* transform, float duration, ShakeOptions options = {});
Tween ShakePosition(Transform* transform, float duration, ShakeOptions options = {});
Tween ShakeRotation(Transform* transform, float duration, ShakeOptions options = {});

// A field of the owner (it must live inside the owner or as long as it).
Tween To(Object* owner, float* field, float to, float duration);
Tween To(Object* owner, FloatGetter getter, FloatSetter setter, float to, float duration);
Tween To(Object* owner, Vec3Getter getter, Vec3Setter setter, Vec3 to, float duration);
Tween To(Object* owner, ColorGetter getter, ColorSetter setter, Color to, float duration);

// Calls back after delay seconds unless owner is destroyed first (owner may be null).
Tween DelayedCall(Object* owner, float delay, TweenCallback callback);

Sequence CreateSequence();

// Kills the tweens and sequences whose target is this object (or this transform's object);
// returns how many. With complete = true each jumps to its end and calls back.
int Kill(Object* target, bool complete = false);
int Kill(Transform* target, bool complete = false);
bool IsTweening(const Object* target);

// Frame loop: advance every tween, then run the completions collected during the pass.
void Step(float deltaTime, float unscaledDeltaTime);
// Drops every tween without completion (engine reset).
void Clear();
// Tweens and sequences running on their own (not inside a sequence), for tests and benchmarks.
int ActiveCount();
}  // namespace Tweens
