/*
 * Plays by steering the input pointer: LateUpdate turns the ball's position into a wanted face
 * position, that into a finger position, and that into screen coordinates, which PlayerController
 * then reads as input. The ball's last position is kept between frames to estimate its motion, and
 * down_ tracks whether the pointer is pressed so that it gets lifted again.
 */
#include "gameplay/RallyAutoplay.h"

#include <algorithm>
#include <cmath>

#include "gameplay/PlayerController.h"
#include "gameplay/GamePlayManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"

namespace {
// Sign flipped, so a positive x gives a positive lean towards +x: about 0.262 rad per unit.
constexpr float kRollRadPerUnit = -PlayerController::kRollPerUnit * Mathf::Deg2Rad;
constexpr float kLowestFace = -5.f;
}  // namespace

void RallyAutoplay::SetOn(bool on, bool fingerAlreadyDown) {
    if (on == on_) return;
    on_ = on;
    haveLast_ = false;
    if (on) {
        down_ = fingerAlreadyDown;
    } else if (down_) {
        Input::PointerUp();
        down_ = false;
    }
}

// Lifts a finger still held, so the press does not outlive the bot.
void RallyAutoplay::OnDestroy() {
    if (down_) Input::PointerUp();
    down_ = false;
}

// With the face wanted at (1, -1.8) and a height of 1, x settles near 0.794 and y near -2.78.
Vec3 RallyAutoplay::FingerFor(Vec3 face, float faceHeight) {
    // The roll depends on the finger's own x: x + h·sin(k·x) = face x, solved by Newton steps.
    float x = face.x;
    for (int i = 0; i < 6; ++i) {
        const float f = x + faceHeight * std::sin(kRollRadPerUnit * x) - face.x;
        // Derivative of f, the slope each Newton step divides by.
        const float d = 1 + faceHeight * kRollRadPerUnit * std::cos(kRollRadPerUnit * x);
        x -= f / d;
    }
    const float y = face.y - faceHeight * std::cos(kRollRadPerUnit * x);
    return {x, Mathf::Clamp(y, PlayerController::kMinY, PlayerController::kMaxY), 0};
}

Vec3 RallyAutoplay::FaceTarget(Vec3 ball) {
    // Movement since the last sighting; on the first one it is zero, which counts as waiting
    // below.
    const Vec3 step = haveLast_ ? ball - last_ : Vec3{};
    last_ = ball;
    haveLast_ = true;
    if (step.y >= -1e-4f) return {0, kHitLineY, 0};  // going to the cat: wait in the middle
    if (ball.y <= kHitLineY) return {ball.x, std::max(ball.y, kLowestFace), 0};  // late: chase it down
    // A ball at y 0.2 falling 0.1 per frame needs 20 frames to reach -1.8; with 0.02 sideways per
    // frame it crosses 0.4 further along.
    const float frames = (ball.y - kHitLineY) / -step.y;
    return {ball.x + step.x * frames, kHitLineY, 0};
}

Camera* RallyAutoplay::MainCamera() {
    Camera* cam = camera_.Get();
    if (!cam || !cam->isActiveAndEnabled()) {
        cam = Camera::main();
        camera_ = Ref<Camera>(cam);
    }
    return cam;
}

// The body zone's height above the handle, read once per racket.
float RallyAutoplay::FaceHeight(GameObject* racket) {
    if (!racket) return 0;
    if (racket_.Get() != racket) {
        racket_ = Ref<GameObject>(racket);
        Transform* body = racket->transform()->Find("body");
        faceHeight_ = body ? body->localPosition.y : 0;
    }
    return faceHeight_;
}

void RallyAutoplay::LateUpdate() {
    if (!on_) return;
    GamePlayManager* game = GamePlayManager::Instance.Get();
    Camera* cam = MainCamera();
    if (!game || !cam) return;

    Vec3 face{0, kHitLineY, 0};
    // Losing sight of the ball drops its history, so a ball that reappears elsewhere is not read
    // as one huge step.
    if (GameObject* ball = game->Ball.Get(); ball && ball->activeInHierarchy()) face = FaceTarget(ball->transform()->position());
    else haveLast_ = false;
    const float faceHeight = FaceHeight(game->Player.Get());

    const Vec3 screen = cam->WorldToScreenPoint(FingerFor(face, faceHeight));
    const Vec2 at{screen.x, screen.y};
    if (down_) {
        Input::PointerMove(at);
    } else {
        Input::PointerDown(at);
        down_ = true;
    }
}
