/*
 * Keeps the loop in step with the motion setting by polling it each frame as well as on enable.
 * Play saves the rest pose before the loop can move anything.
 */
#include "ui/common/IdleLoop.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tweens.h"

void IdleLoop::OnEnable() {
    if (Motion::Enabled()) Play();
}

void IdleLoop::OnDisable() { Stop(); }

void IdleLoop::Update() {
    const bool want = Motion::Enabled();
    if (want && !playing_) Play();
    else if (!want && playing_) Stop();
}

void IdleLoop::Play() {
    // Without a play function playing_ stays false, so Update tries again each frame and the
    // function may be assigned later.
    if (playing_ || !play) return;
    Transform* t = transform();
    restPosition_ = t->localPosition;
    restEuler_ = t->localEulerAngles;
    restScale_ = t->localScale;
    playing_ = true;
    play(t);
}

void IdleLoop::Stop() {
    if (!playing_) return;
    playing_ = false;
    Transform* t = transform();
    // Killed first, so that no tween overwrites the rest pose restored below.
    Tweens::Kill(t);
    t->localPosition = restPosition_;
    t->localEulerAngles = restEuler_;
    t->localScale = restScale_;
}
