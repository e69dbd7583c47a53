#pragma once
// A bot player for the headless driver, the soak test and the benchmark. It only moves the
// finger, like a player would: it watches the ball, guesses where it will cross the racket's
// hitting line and puts the finger where the racket's face (its body zone) meets it there. It
// never changes game state.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class RallyAutoplay final : public Component {
public:
    // Height of the racket face the bot hits at, in world units.
    static constexpr float kHitLineY = -1.8f;

    bool isOn() const { return on_; }
    // On: the finger goes down (or, when it is already down, just follows on); off: it lifts.
    void SetOn(bool on, bool fingerAlreadyDown = false);

    // Where the finger must be for the racket's face, `faceHeight` above the handle and rolled by
    // the racket's sideways position, to sit at `face`.
    static Vec3 FingerFor(Vec3 face, float faceHeight);

    // After tweens and triggers: the ball is where this frame left it.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Vec3 FaceTarget(Vec3 ball);
    Camera* MainCamera();
    float FaceHeight(GameObject* racket);

    Ref<Camera> camera_;
    Ref<GameObject> racket_;
    float faceHeight_ = 0;

    bool on_ = false;
    bool down_ = false;
    bool haveLast_ = false;
    Vec3 last_;
};
