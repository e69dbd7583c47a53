#pragma once
// The player's racket: it follows the finger (a sixth of the way per frame at 60 fps), rolls with
// its distance from the centre line, and reports the ball entering its body zone. The first touch
// after Init (or ResetStart) reports the start of play.
#include <functional>

#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class PlayerController final : public Component {
public:
    static constexpr float kMinY = -7.f;
    static constexpr float kMaxY = 0.f;
    static constexpr float kRollPerUnit = -15.f;  // degrees of roll per world unit from the centre
    static constexpr float kFollowRate = 10.f;    // share of the remaining distance per second
    static constexpr int kSortingOrder = 15;

    std::function<void()> OnTriggerBallAction;
    std::function<void()> OnStartAction;
    bool isInited = false;
    Vec3 curPos;
    Vec3 curAngle;
    bool isStart = false;

    void Init();
    void ResetStart() { isStart = false; }
    void OnTriggerBodyEnter2D(Collider2D* other);
    void OnTriggerHeadEnter2D(Collider2D* other);

    void Update() override;

private:
    Camera* MainCamera();
    Ref<Camera> camera_;
    bool adFinger_ = false;  // the finger on the screen went down under a full-screen ad
};
