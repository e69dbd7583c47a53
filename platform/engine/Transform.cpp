/*
 * Maps points between local and world space and edits the transform tree. No world value is
 * cached: each is worked out by walking the parent_ links, so moving a parent shows in its
 * children at once. SetParent and SetSiblingIndex keep parent_ and the parent's children_ list in
 * agreement, and roots, which have no such list, leave their order to World.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale has no inverse, so that axis collapses to 0 instead of spreading infinity or NaN
// into positions.
float SafeDiv(float a, float b) { return b == 0 ? 0.f : a / b; }
}  // namespace

// Scale, then rotation, then translation, then the same for each parent. With scale 2, rotation 90
// and position (5, 0), local (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 scaled{p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
    Vec3 q = localPosition + RotateZ(scaled, localEulerAngles.z);
    return parent_ ? parent_->TransformPoint(q) : q;
}

// Undoes TransformPoint in the opposite order, outermost parent first: (5, 2) in that example goes
// back through (0, 2) and (2, 0) to (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 d = RotateZ(p - localPosition, -localEulerAngles.z);
    return {SafeDiv(d.x, localScale.x), SafeDiv(d.y, localScale.y), SafeDiv(d.z, localScale.z)};
}

// Starts at the parent because a transform's own scale and rotation do not move its origin.
Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Multiplies axis by axis and ignores rotation, so a parent's x scale counts as x even for a child
// turned by 90 degrees.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

// The sum is not wrapped: 270 under 270 gives 540.
float Transform::worldRotationZ() const {
    float z = 0;
    for (const Transform* t = this; t; t = t->parent_) z += t->localEulerAngles.z;
    return z;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject* self = gameObject_;
    if (!self->IsAlive()) return;
    if (newParent) {
        if (!newParent->gameObject_->IsAlive()) {
            Debug::LogWarning(fmt::format("SetParent: '{}' cannot go under a destroyed object", self->name));
            return;
        }
        // IsChildOf also counts the transform itself, so this refuses self-parenting too. A cycle
        // would make every walk up parent_ endless.
        if (newParent->IsChildOf(this)) {
            Debug::LogError(fmt::format("SetParent: '{}' cannot go under its own child '{}'", self->name,
                                        newParent->gameObject_->name));
            return;
        }
    }
    // All four are measured before the links change, because they depend on the old parent chain.
    const bool wasActive = self->activeInHierarchy();
    const Vec3 worldPos = position();
    const Vec3 worldScale = lossyScale();
    const float worldRot = worldRotationZ();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    GameObject::ActivationChanged();

    if (worldPositionStays) {
        // World rotation 90 under a parent at 30 becomes local 60. Only z is converted; x and y
        // keep their local values.
        localEulerAngles.z = worldRot - (parent_ ? parent_->worldRotationZ() : 0.f);
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // World scale 2 under a parent scaled 4 becomes 0.5. On an axis where the parent's
            // scale is 0 the result is 0.
            localScale = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
        } else {
            localScale = worldScale;
        }
        SetPosition(worldPos);
    }
    World::MoveToSceneOf(self, parent_ ? parent_->gameObject_ : nullptr);
    // Needed only when the move flipped the active state, for example from an active parent to an
    // inactive one.
    if (self->activeInHierarchy() != wasActive) World::RefreshSubtree(self);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// Takes the first child with a matching name at each level and never backtracks: with two children
// named "Bot", the second is not tried if the first lacks "catPos". A trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_)
            if (child->gameObject_->name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    return World::RootIndex(gameObject_);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        World::SetRootIndex(gameObject_, index);
        return;
    }
    auto& siblings = parent_->children_;
    // Removed before clamping, so the index counts among the remaining siblings: in A, B, C,
    // moving A to 1 gives B, A, C.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// For a child, the clamp in SetSiblingIndex brings this huge index down to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Ref<Transform>::Ref(Transform* transform) {
    if (transform) {
        slot_ = transform->gameObject()->slot();
        generation_ = transform->gameObject()->generation();
    }
}

Transform* Ref<Transform>::Get() const {
    if (!slot_) return nullptr;
    // The cast below relies on slot_ having come from a GameObject, which the constructor ensures.
    Object* o = Object::Resolve(slot_, generation_);
    return o ? static_cast<GameObject*>(o)->transform() : nullptr;
}
