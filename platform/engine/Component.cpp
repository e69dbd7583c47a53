/*
 * Holds a component's enabled switch and combines it with its object's state to tell whether it is
 * active.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Set before the calls below, so they see the new state.
    enabled_ = value;
    GameObject::ActivationChanged();
    if (gameObject_) World::RefreshActivation(this);
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}
