#pragma once
// The trigger step, once per frame (after tweens, before LateUpdate). Pairs of colliders on
// different objects, at least one of them a trigger, that overlap now get OnTriggerEnter2D the
// first step and OnTriggerStay2D every later step; when they stop overlapping, or one of them
// is disabled or deactivated, both get OnTriggerExit2D. A destroyed collider ends its contacts
// silently. Every component of both objects receives the call, with the other collider.
// All events of a step are found first and delivered after; an event whose colliders were
// destroyed by an earlier callback of the same step is dropped.
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/CircleCollider2D.h"
#include "platform/engine/Collider2D.h"

class Physics2D {
public:
    static void Step();
    // Engine use: forget every contact.
    static void Reset();
    // Number of contacts currently recorded (touching pairs).
    static int contactCount();
};
