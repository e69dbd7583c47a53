#pragma once
// The player's racket: it follows the finger (a sixth of the way per frame at 60 fps), rolls with
// its distance from the centre line, and reports the ball entering its body zone. The first touch
// after Init (or ResetStart) reports the start of play; Space or Enter does the same. On a
// keyboard the left/right arrows (or A/D) glide it along its line while held: fast enough to
// cross the court within the quickest serve's flight, and it stops where the key is let go.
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
    // World units per second while an arrow is held: the face goes from one edge of the court to
    // the other (the handle moves 6 units, the roll does the rest) in 0.4 s, about as long as the
    // hardest cat's quickest serve takes to reach it.
    static constexpr float kKeySpeed = 15.f;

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
    // -1, 0 or 1: the arrows (or A/D) held this frame.
    static int KeyDirection();
    // A press on a button (the HUD's pause button) is the button's, not the racket's.
    static bool OnButton(Vec2 screen);
    bool StartsByKey() const;
    void Glide(int direction);
    void Follow(Vec2 screen);
    void BeginRally();

    Ref<Camera> camera_;
    // The finger on the screen went down under a full-screen ad or the pause card, or on a
    // button (the HUD's pause button): it is theirs until it lifts.
    bool otherFinger_ = false;
    bool keysLead_ = false;  // the keys moved the racket last; the mouse leads again once it moves
    Vec2 lastMouse_;
};
