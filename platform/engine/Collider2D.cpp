/*
 * Derives each shape's world geometry from its transform on demand and tests pairs for overlap.
 * Colliders enter a shared registry on construction and leave it on destruction. Overlaps picks
 * the test by dynamic type and treats whatever is not a circle as its bounding box.
 */
#include "platform/engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/CircleCollider2D.h"
#include "platform/engine/Physics2DRegistry.h"
#include "platform/engine/Transform.h"

// The derived shape does not exist yet here, so Add must not call WorldBounds.
Collider2D::Collider2D() { Physics2DRegistry::Add(this); }
Collider2D::~Collider2D() { Physics2DRegistry::Remove(this); }

Vec2 Collider2D::WorldCenter() const {
    return transform()->TransformPoint(Vec3(offset.x, offset.y, 0)).xy();
}

Rect BoxCollider2D::WorldBounds() const {
    const Vec3 scale = transform()->lossyScale();
    // A mirrored (negative) scale must not give a negative width: std::clamp in CircleBox needs
    // its lower bound first.
    const float w = std::abs(size.x * scale.x), h = std::abs(size.y * scale.y);
    const Vec2 c = WorldCenter();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

float CircleCollider2D::WorldRadius() const {
    const Vec3 scale = transform()->lossyScale();
    return std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
}

Rect CircleCollider2D::WorldBounds() const {
    const float r = WorldRadius();
    const Vec2 c = WorldCenter();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

namespace {
bool BoxBox(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

bool CircleBox(Vec2 c, float r, const Rect& b) {
    // Nearest point of the box to the centre: for a box from (0, 0) to (2, 2) and a circle at (3,
    // 1) with r = 1 it is (2, 1), and 1 <= 1 makes touching count.
    const float nx = std::clamp(c.x, b.x, b.x + b.width), ny = std::clamp(c.y, b.y, b.y + b.height);
    const float dx = c.x - nx, dy = c.y - ny;
    return dx * dx + dy * dy <= r * r;
}
}  // namespace

bool Collider2D::Overlaps(const Collider2D& other) const {
    auto* ca = dynamic_cast<const CircleCollider2D*>(this);
    auto* cb = dynamic_cast<const CircleCollider2D*>(&other);
    if (ca && cb) {
        const Vec2 d = ca->WorldCenter() - cb->WorldCenter();
        const float r = ca->WorldRadius() + cb->WorldRadius();
        return d.x * d.x + d.y * d.y <= r * r;
    }
    if (ca) return CircleBox(ca->WorldCenter(), ca->WorldRadius(), other.WorldBounds());
    if (cb) return CircleBox(cb->WorldCenter(), cb->WorldRadius(), WorldBounds());
    return BoxBox(WorldBounds(), other.WorldBounds());
}
