#include "gameplay/PlayerController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

void PlayerController::Init() {
    curPos = transform()->position();
    curAngle = transform()->localEulerAngles;
    if (auto* sprite = gameObject()->GetComponentInChildren<SpriteRenderer>(true)) sprite->sortingOrder = kSortingOrder;
    isStart = false;
    isInited = true;
}

void PlayerController::OnTriggerBodyEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Ball")) return;
    if (OnTriggerBallAction) OnTriggerBallAction();
}

void PlayerController::OnTriggerHeadEnter2D(Collider2D*) {}

Camera* PlayerController::MainCamera() {
    Camera* cam = camera_.Get();
    if (!cam || !cam->isActiveAndEnabled()) {
        cam = Camera::main();
        camera_ = Ref<Camera>(cam);
    }
    return cam;
}

void PlayerController::Update() {
    if (!isInited) return;
    // A finger put down while a full-screen ad is up (on its close button, say) is the ad's until
    // it lifts: it neither starts the rally nor leads the racket.
    const bool touched = Input::touchCount() > 0;
    if (touched) {
        const TouchPhase phase = Input::GetTouch(0).phase;
        if (phase == TouchPhase::Began) adFinger_ = Time::IsHeldThisFrame(TimeHold::FullscreenAd);
        if (adFinger_) {
            if (phase == TouchPhase::Ended) adFinger_ = false;
            return;
        }
    }
    // Nothing moves or starts while the game stands still (an ad, the pause card, the background).
    if (Time::IsHeld()) return;
    // A finger leads; after the first touch a desktop mouse leads too, button or not, so a
    // click-then-move player keeps the racket.
    Vec2 screen;
    if (touched) screen = Input::GetTouch(0).position;
    else if (isStart && Input::mousePresent()) screen = Input::mousePosition();
    else return;
    if (!isStart) {
        isStart = true;
        if (OnStartAction) OnStartAction();
        // The start action may have ended this racket's game.
        if (!IsAlive() || !isInited) return;
    }
    Camera* cam = MainCamera();
    if (!cam) return;
    const Vec3 world = cam->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0));
    curPos.x = world.x;
    curPos.y = Mathf::Clamp(world.y, kMinY, kMaxY);

    Transform* t = transform();
    const float k = Mathf::Clamp01(Time::deltaTime() * kFollowRate);
    const Vec3 p = t->position();
    t->SetPosition(p + (curPos - p) * k);

    curAngle.z = curPos.x * kRollPerUnit;
    t->localEulerAngles = curAngle;
}
