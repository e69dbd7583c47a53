#pragma once
// A named scene object: tag, active flag, one Transform and a list of owned components.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

class Scene;
class GameObject;

// A template to make copies from: a function that builds one object (with its children and
// components) under the given parent and returns it.
using Prefab = std::function<GameObject*(Transform* parent)>;

class GameObject final : public Object {
public:
    // Creates an object in the active scene (or under parent, in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Builds a copy from a template. As in a scene builder, Awake/OnEnable of what the prefab
    // makes wait until it returns, so the fields it sets are seen by Awake.
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene* scene() const { return scene_; }

    // Something changed that can change activeInHierarchy below it (SetActive, SetParent, a
    // destruction): every object's remembered answer for its parents is stale. The frame loop asks
    // activeInHierarchy for each component several times a frame, so the walk up is remembered.
    // Also when a component is enabled or disabled, joins the frame loop or leaves it.
    static void ActivationChanged() { ++activationEpoch_; }
    static uint32_t activationEpoch() { return activationEpoch_; }

    // Engine use: create through Create().
    explicit GameObject(std::string name);
    ~GameObject() override;

private:
    friend class Engine;
    friend class World;
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);

    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    Scene* scene_ = nullptr;
    static inline uint32_t activationEpoch_ = 1;
    mutable uint32_t parentsActiveEpoch_ = 0;  // when parentsActive_ was worked out
    mutable bool parentsActive_ = false;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children()) {
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}
