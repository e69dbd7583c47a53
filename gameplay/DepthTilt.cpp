/*
 * Sets the target's y scale from the cosine of this object's own x angle.
 */
#include "gameplay/DepthTilt.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

void DepthTilt::LateUpdate() {
    Transform* target = Target.Get();
    if (!target) return;
    const float tilt = std::abs(std::cos(transform()->localEulerAngles.x * Mathf::Deg2Rad));
    // At 80 degrees the cosine gives about 0.17; the 0.12 floor stops the sprite vanishing
    // edge-on, and the sign keeps a flipped one flipped.
    target->localScale.y = std::max(tilt, 0.12f) * (target->localScale.y < 0 ? -1.f : 1.f);
}
