#pragma once
// A behaviour attached to a game object. Hooks run in the engine's fixed frame order (see
// Engine.h): Awake when added, OnEnable/OnDisable with activation, Start before the first Update,
// Update/LateUpdate every frame while the object is active and the component enabled.
#include "platform/engine/Object.h"

class GameObject;
class Transform;
class Collider2D;
class Coroutine;
struct CoroutineHandle;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Coroutines are owned by this component: they stop (and are never resumed) when the object
    // is deactivated or destroyed, or the component is disabled.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
    bool enableHooked_ = false;  // OnEnable ran and OnDisable has not yet
    bool joined_ = false;        // takes part in the frame loop (from the frame after creation)
    bool deferred_ = false;      // created by a scene builder: hooks wait until the build ends
    bool destroyHooked_ = false; // OnDisable/OnDestroy of its destruction have run
};
