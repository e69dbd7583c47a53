#pragma once
// 2D trigger shapes. Only x and y count; a box stays axis-aligned (rotation is ignored) and
// scales with its object's world scale, a circle scales with the larger of |x| and |y| scale.
// A collider takes part while it is enabled and its object is active in the hierarchy.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset;

    // World-space centre and the axis-aligned bounds.
    Vec2 WorldCenter() const;
    virtual Rect WorldBounds() const = 0;
    bool Overlaps(const Collider2D& other) const;
};
