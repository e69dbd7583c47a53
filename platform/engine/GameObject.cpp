/*
 * Creates scene objects, attaches components and works out whether an object is active under its
 * ancestors. World takes ownership at creation, so callers hold plain pointers. Activation answers
 * are cached against a global epoch, which SetActive() advances.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Debug.h"
#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* go = owned.get();
    go->scene_ = SceneManager::CreationScene();
    World::Register(std::move(owned));
    if (parent) {
        if (parent->gameObject()->IsAlive()) {
            go->transform_.SetParent(parent, false);
        } else {
            Debug::LogWarning(fmt::format("'{}' created under a destroyed parent; made a root object", go->name));
        }
    }
    return go;
}

GameObject* GameObject::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) return nullptr;
    GameObject* made = nullptr;
    World::BeginDeferHooks();
    // The boundary keeps a throwing prefab from skipping EndDeferHooks(), which has to balance the
    // call above.
    ExceptionBoundary::Run(nullptr, "prefab", [&] { made = prefab(parent); });
    World::EndDeferHooks();
    return made && made->IsAlive() ? made : nullptr;
}

GameObject::GameObject(std::string name_) { name = std::move(name_); }

GameObject::~GameObject() {
    // Components first, while their object is still whole.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    if (!IsAlive() || !activeSelf_) return false;
    // A matching epoch means the remembered answer still holds. Only the ancestors' part is
    // cached; the object's own flag is tested above on each call. The recursion fills the
    // ancestors' caches too, so a sibling's walk can stop at the parent.
    if (parentsActiveEpoch_ != activationEpoch_) {
        const Transform* parent = transform_.parent();
        parentsActive_ = !parent || parent->gameObject()->activeInHierarchy();
        parentsActiveEpoch_ = activationEpoch_;
    }
    return parentsActive_;
}

void GameObject::SetActive(bool value) {
    if (!IsAlive() || activeSelf_ == value) return;
    // Taken before the flag flips. Under an inactive parent it is false both times, so the subtree
    // needs no refresh.
    const bool before = activeInHierarchy();
    activeSelf_ = value;
    ActivationChanged();
    if (activeInHierarchy() != before) World::RefreshSubtree(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    World::OnAttach(c);
}
