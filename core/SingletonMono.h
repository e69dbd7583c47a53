#pragma once
// Base of every long-lived service: a component reached from anywhere through instance() (alias
// Instance()), which finds the first active T in the loaded scenes on demand and never creates
// one. The first T to come to life registers itself and, when it sits at the top of its scene,
// survives scene loads; a later copy destroys its own object. After each scene load every T that
// is not the registered one is destroyed at once, so a copy brought by the new scene is gone
// before anything can reach it.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectQueries.h"
#include "platform/engine/Scene.h"

template <class T>
class SingletonMono : public Component {
public:
    // The registered T (searched for again when it is gone); nullptr when none exists.
    static T* instance() {
        if (!singleton) singleton = Ref<T>(FindFirstObjectOfType<T>());
        return singleton.Get();
    }
    static T* Instance() { return instance(); }

    // Creation hook. A service that replaces it without calling this one is neither registered
    // nor kept across loads; instance() still finds it by search.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!singleton || singleton.Get() == self) {
            singleton = Ref<T>(self);
            if (!transform()->parent()) Object::DontDestroyOnLoad(gameObject());
        } else {
            Object::Destroy(gameObject());
        }
        SceneManager::sceneLoaded.Subscribe(this, [this](const Scene& scene, LoadSceneMode mode) {
            OnEventLevelWasLoaded(scene, mode);
        });
    }

    // Destruction hook. The registered handle is left as it is: a destroyed one reads empty.
    void OnDestroy() override { SceneManager::sceneLoaded.Unsubscribe(this); }

    virtual void OnEventLevelWasLoaded(const Scene& scene, LoadSceneMode mode) {
        T* keep = singleton.Get();
        for (T* other : FindObjectsOfType<T>(true))
            if (other != keep) Object::DestroyImmediate(other->gameObject());
    }

protected:
    static inline Ref<T> singleton;
};
