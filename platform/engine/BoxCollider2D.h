#pragma once
// An axis-aligned box trigger shape; size in local units before the object's scale.
#include "platform/engine/Collider2D.h"

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};
    Rect WorldBounds() const override;
};
