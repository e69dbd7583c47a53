/*
 * Turns touch or mouse position into racket movement and forwards ball contacts to callbacks. Init
 * must run first, since Update does nothing until isInited is set.
 */
#include "gameplay/PlayerController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

// Takes the current pose as the starting target; later updates change only x, y and the roll, so
// the depth and the other angles stay as found here.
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

// Looks the main camera up again when the cached one is gone or disabled.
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
    // A finger leads; after the first touch a desktop mouse leads too, button or not, so a
    // click-then-move player keeps the racket.
    Vec2 screen;
    if (Input::touchCount() > 0) screen = Input::GetTouch(0).position;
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
    // Height is held between -7 and 0; x has no limit here.
    curPos.y = Mathf::Clamp(world.y, kMinY, kMaxY);

    Transform* t = transform();
    // At 1/60 s k is about 0.167; from 0.1 s upward it is clamped to 1, so a long frame lands on
    // the target instead of overshooting.
    const float k = Mathf::Clamp01(Time::deltaTime() * kFollowRate);
    const Vec3 p = t->position();
    t->SetPosition(p + (curPos - p) * k);

    // Roll follows the target x, not the eased position: a target at x = 2 gives -30 degrees at
    // once.
    curAngle.z = curPos.x * kRollPerUnit;
    t->localEulerAngles = curAngle;
}
