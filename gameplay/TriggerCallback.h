#pragma once
// Relays the trigger contacts of its object's collider to events wired in the scene, so a child
// zone (a racket's body or head) can report to a controller elsewhere.
#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/ui/UIEvent.h"

class TriggerCallback final : public Component {
public:
    class Collider2DEvent : public UIEvent<Collider2D*> {};

    Collider2DEvent OnTriggerEnter2DEvent;
    Collider2DEvent OnTriggerExit2DEvent;
    Collider2DEvent OnTriggerStay2DEvent;

    void OnTriggerEnter2D(Collider2D* other) override { OnTriggerEnter2DEvent.Invoke(other); }
    void OnTriggerExit2D(Collider2D* other) override { OnTriggerExit2DEvent.Invoke(other); }
    void OnTriggerStay2D(Collider2D* other) override { OnTriggerStay2DEvent.Invoke(other); }
};
