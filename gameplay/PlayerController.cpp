/*
 * Steers the player's racket by touch, mouse or keys and reports its contact with the ball. Init
 * must run first, since Update does nothing until then. Each frame Update picks one source to move
 * the racket, a finger before keys and keys before the mouse, and hands it to Follow or Glide. The
 * first touch or start key goes through BeginRally, whose callback can end the game, so both
 * callers check afterwards that the racket is still usable.
 */
#include "gameplay/PlayerController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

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

// The cached camera is kept while it is active and looked up again otherwise; the result can still
// be null, so callers check it.
Camera* PlayerController::MainCamera() {
    Camera* cam = camera_.Get();
    if (!cam || !cam->isActiveAndEnabled()) {
        cam = Camera::main();
        camera_ = Ref<Camera>(cam);
    }
    return cam;
}

// Opposite keys held together cancel out to 0, which Update treats as no key input.
int PlayerController::KeyDirection() {
    const bool left = Input::GetKey(KeyCode::Left) || Input::GetKey(KeyCode::A);
    const bool right = Input::GetKey(KeyCode::Right) || Input::GetKey(KeyCode::D);
    return (right ? 1 : 0) - (left ? 1 : 0);
}

// Only the topmost object under the point is considered, and a button that does not accept events
// leaves the touch free to steer.
bool PlayerController::OnButton(Vec2 screen) {
    GameObject* hit = EventSystem::RaycastTop(Canvas::ScreenToCanvas(screen));
    GameObject* button = hit ? EventSystem::FindHandler<IPointerClickHandler>(hit) : nullptr;
    return button && EventSystem::AcceptsEvents(button);
}

bool PlayerController::StartsByKey() const {
    if (isStart) return false;
    if (!Input::GetKeyDown(KeyCode::Space) && !Input::GetKeyDown(KeyCode::Return)) return false;
    // The key that took the pause card away (or was the ad's) is not also a serve.
    return !Time::IsHeldThisFrame(TimeHold::PauseMenu) && !Time::IsHeldThisFrame(TimeHold::FullscreenAd);
}

void PlayerController::BeginRally() {
    // Set before the callback runs, so a change the callback makes to isStart is not overwritten.
    isStart = true;
    if (OnStartAction) OnStartAction();
}

void PlayerController::Update() {
    if (!isInited) return;
    const bool touched = Input::touchCount() > 0;
    if (touched) {
        // This runs before the hold check so that a finger landing during an ad or the pause card
        // is remembered. Otherwise it would start steering, or even serve, as soon as the hold
        // ended. The finger stays ignored until it lifts, even if it slides off the button.
        const TouchPhase phase = Input::GetTouch(0).phase;
        if (phase == TouchPhase::Began)
            otherFinger_ = Time::IsHeldThisFrame(TimeHold::FullscreenAd) ||
                           Time::IsHeldThisFrame(TimeHold::PauseMenu) || OnButton(Input::GetTouch(0).position);
        if (otherFinger_) {
            if (phase == TouchPhase::Ended) otherFinger_ = false;
            return;
        }
    }
    // Nothing moves or starts while the game stands still (an ad, the pause card, the background).
    if (Time::IsHeld()) return;
    const Vec2 mouse = Input::mousePosition();
    const bool mouseMoved = Input::mousePresent() && mouse != lastMouse_;
    // Stored before the touch and key branches return, so mouse movement made during them is not
    // mistaken for new movement later.
    lastMouse_ = mouse;

    if (touched) {
        keysLead_ = false;
        Follow(Input::GetTouch(0).position);
        return;
    }
    if (StartsByKey()) {
        BeginRally();
        if (!IsAlive() || !isInited) return;  // the start action may have ended this racket's game
    }
    // Gliding does not start the rally, so the racket can be placed with the keys before the
    // serve.
    if (const int direction = KeyDirection(); direction != 0) {
        keysLead_ = true;
        Glide(direction);
        return;
    }
    // After the first touch a desktop mouse leads too, button or not, so a click-then-move player
    // keeps the racket; once the keys moved it, the mouse leads again only when it moves.
    if (isStart && Input::mousePresent() && (!keysLead_ || mouseMoved)) {
        keysLead_ = false;
        Follow(mouse);
    }
}

void PlayerController::Glide(int direction) {
    Camera* cam = MainCamera();
    Transform* t = transform();
    Vec3 p = t->position();
    float x = p.x + static_cast<float>(direction) * kKeySpeed * Time::deltaTime();
    if (cam) {
        const float centre = cam->transform()->position().x;
        // Half the visible width: an orthographic size of 5 at aspect 0.5 gives 2.5 units either
        // side of the camera's centre. Without a camera the movement is not limited.
        const float half = cam->aspect() * cam->orthographicSize;
        x = Mathf::Clamp(x, centre - half, centre + half);
    }
    p.x = x;
    curPos = p;
    t->SetPosition(p);
    curAngle.z = p.x * kRollPerUnit;
    t->localEulerAngles = curAngle;
}

void PlayerController::Follow(Vec2 screen) {
    if (!isStart) {
        BeginRally();
        // The start action may have ended this racket's game.
        if (!IsAlive() || !isInited) return;
    }
    Camera* cam = MainCamera();
    if (!cam) return;
    const Vec3 world = cam->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0));
    curPos.x = world.x;
    curPos.y = Mathf::Clamp(world.y, kMinY, kMaxY);

    Transform* t = transform();
    // Share of the remaining gap covered this frame, so 0.5 moves halfway to the pointer. The
    // clamp makes a long frame land on the target instead of overshooting it.
    const float k = Mathf::Clamp01(Time::deltaTime() * kFollowRate);
    const Vec3 p = t->position();
    t->SetPosition(p + (curPos - p) * k);

    // The roll follows the pointer's x, not the eased position, so the racket tilts ahead of its
    // movement.
    curAngle.z = curPos.x * kRollPerUnit;
    t->localEulerAngles = curAngle;
}
