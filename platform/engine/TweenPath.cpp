// Paths and shakes.
//
// A path is measured once when its tween starts: each segment is sampled `resolution` times and
// the cumulative lengths kept, so the tween moves at constant speed along the curve (the ease
// then shapes that speed). Catmull-Rom segments pass through every point; the ends get mirrored
// control points. Stores are pooled with the tween records.
//
// A shake is computed, not stored: `vibrato × duration` legs between offsets drawn from a hash
// of the tween's seed and the leg number, alternating around a main direction, shrinking to
// nothing when fading out, and ending on zero.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/TweenPool.h"

namespace tween_detail {

uint32_t AcquirePath() {
    Pool& p = pool();
    if (!p.freePaths.empty()) {
        const uint32_t store = p.freePaths.back();
        p.freePaths.pop_back();
        return store;
    }
    p.paths.push_back(std::make_unique<PathStore>());
    return static_cast<uint32_t>(p.paths.size());
}

void ReleasePath(uint32_t store) {
    if (store == 0) return;
    pool().freePaths.push_back(store);
}

PathStore& path(uint32_t store) { return *pool().paths[store - 1]; }

namespace {
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Vec3 Segment(const PathStore& s, int i, float t) {
    const Vec3 a = s.point[i], b = s.point[i + 1];
    if (s.type == PathType::Linear) return Lerp(a, b, t);
    const Vec3 before = i > 0 ? s.point[i - 1] : a * 2 - b;
    const Vec3 after = i + 2 < s.points ? s.point[i + 2] : b * 2 - a;
    return CatmullRom(before, a, b, after, t);
}

int SamplesPerSegment(const PathStore& s) { return s.type == PathType::Linear ? 1 : s.resolution; }
}  // namespace

void PathStore::Build(Vec3 start) {
    point[0] = start;
    points = 1;
    for (int i = 0; i < count; ++i) {
        if (i == 0 && Vec3::Distance(waypoint[0], start) < 1e-5f) continue;
        point[points++] = waypoint[i];
    }
    if (points == 1) point[points++] = start;
    const int samples = SamplesPerSegment(*this);
    length[0] = 0;
    int k = 0;
    Vec3 previous = point[0];
    for (int i = 0; i + 1 < points; ++i) {
        for (int j = 1; j <= samples; ++j) {
            const Vec3 q = j == samples ? point[i + 1] : Segment(*this, i, static_cast<float>(j) / samples);
            length[k + 1] = length[k] + Vec3::Distance(previous, q);
            ++k;
            previous = q;
        }
    }
    total = length[k];
}

Vec3 PathStore::Evaluate(float fraction) const {
    if (fraction <= 0) return point[0];
    if (fraction >= 1 || total <= 0) return fraction >= 1 ? point[points - 1] : point[0];
    const int samples = SamplesPerSegment(*this);
    const int last = (points - 1) * samples;
    const float d = fraction * total;
    // First sample whose cumulative length reaches d.
    const int upper = static_cast<int>(std::lower_bound(length + 1, length + last + 1, d) - length);
    const int j = std::min(upper, last) - 1;
    const float span = length[j + 1] - length[j];
    const float alpha = span > 0 ? (d - length[j]) / span : 0.f;
    const int segment = j / samples;
    const float t = ((j % samples) + alpha) / samples;
    return Segment(*this, segment, t);
}

namespace {
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Unit(uint32_t h) { return (h & 0xffffff) / static_cast<float>(0x800000) - 1.f; }  // [-1, 1)

Vec3 RandomDirection(uint32_t seed, uint32_t k) {
    const uint32_t h = Hash(seed ^ Hash(k + 0x68e31da4u));
    Vec3 v{Unit(h), Unit(Hash(h + 1)), Unit(Hash(h + 2))};
    const float len = v.Length();
    return len > 1e-4f ? v * (1 / len) : Vec3{1, 0, 0};
}

Vec3 LegOffset(const Core& c, const Extra& e, int k, int legs) {
    if (k <= 0 || k >= legs) return {};
    const Vec3 axis = RandomDirection(e.seed, 0);
    const float spread = std::clamp(e.randomness, 0.f, 180.f) / 90.f;
    Vec3 dir = (k & 1 ? axis : -axis) + RandomDirection(e.seed, static_cast<uint32_t>(k)) * spread;
    const float len = dir.Length();
    dir = len > 1e-4f ? dir * (1 / len) : axis;
    const float magnitude = (c.flags & kFadeOut) ? 1.f - static_cast<float>(k) / legs : 1.f;
    return Vec3{dir.x * c.to.v[0], dir.y * c.to.v[1], dir.z * c.to.v[2]} * magnitude;
}
}  // namespace

Vec3 ShakeOffset(const Core& c, const Extra& e, float f) {
    const int legs = std::max(2, static_cast<int>(std::lround(e.vibrato * c.duration)));
    if (f <= 0 || f >= 1) return {};
    const float x = f * legs;
    const int k = std::min(static_cast<int>(x), legs - 1);
    return Lerp(LegOffset(c, e, k, legs), LegOffset(c, e, k + 1, legs), x - k);
}

}  // namespace tween_detail
