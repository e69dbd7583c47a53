#pragma once
// Position, rotation (Euler degrees) and scale of a game object, and its place in the hierarchy.
// The world math is 2D-with-depth: rotation about z is applied, x and y rotations are kept as
// authored values only; z of a position is carried through (the ball flies on a 3D path).
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale = Vec3::one();

    GameObject* gameObject() const { return gameObject_; }

    Vec3 position() const;             // world position
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;           // world scale (product of local scales)
    float worldRotationZ() const;      // degrees, sum of parents' z rotations
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Child by path of names, e.g. "Bot/catPos"; searches active and inactive children.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// A transform lives and dies with its game object, so its handle is the object's.
template <>
class Ref<Transform> {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(Transform* transform);

    Transform* Get() const;
    Transform* operator->() const { return Get(); }
    Transform& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    void Reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};
