#pragma once
// A looping tween that only decorates (a badge pulsing for attention): it runs while its object
// is shown and motion is on. With motion off, or when hidden, the loop is killed and the object
// rests as it stood before the loop began; turning motion back on starts it again.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Transform;

class IdleLoop final : public Component {
public:
    // Starts the loop on the object's own transform (its target, so that a kill reaches it).
    std::function<void(Transform*)> play;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Playing() const { return playing_; }

private:
    void Play();
    void Stop();

    bool playing_ = false;
    Vec3 restPosition_, restEuler_, restScale_;
};
