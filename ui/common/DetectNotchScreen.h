#pragma once
// Moves and resizes a panel once, when it starts, so that it clears a display cut-out: the safe
// area's shortfall against the screen becomes an inset of the panel.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

enum class NotchScreenOrientaton { Landscape = 0, Portrait = 1 };

class NotchScreenUtils {
public:
    // Width and height of the screen's safe area, in pixels.
    static Vec2 GetAreaSafe();
};

class DetectNotchScreen final : public Component {
public:
    NotchScreenOrientaton GameOrientation = NotchScreenOrientaton::Portrait;
    Vec3 offset;  // only y is used

    void Start() override;
};
