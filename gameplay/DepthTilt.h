#pragma once
// Shows a tilt about the x axis, which the flat renderer ignores, by shortening the child sprite
// along its length: the cat's racket swinging back reads as the racket leaning away.
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class DepthTilt final : public Component {
public:
    Ref<Transform> Target;

    void LateUpdate() override;
};
