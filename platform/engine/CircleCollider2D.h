#pragma once
// A circle trigger shape; radius in local units before the object's scale.
#include "platform/engine/Collider2D.h"

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    float WorldRadius() const;
    Rect WorldBounds() const override;
};
