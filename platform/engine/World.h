#pragma once
// Engine-internal bookkeeping of every game object and component: ownership, activation hooks,
// the join list of new components and the deferred destroy queue. Game code uses GameObject,
// Component and Object instead; the frame loop (Engine.cpp) and scene loading drive this.
//
// Lifetime rules kept here:
// - Destroy marks the object (and its components and children) dead at once: Refs read empty,
//   the frame loop skips it, queries do not see it, it leaves its parent at once. OnDisable and
//   OnDestroy run at the frame's destroy point (DestroyImmediate: right away); the memory is
//   freed only at the destroy point, after every update and callback of the frame, so a raw
//   pointer held for the current call stays valid.
// - A component created during a frame joins the loop at the next frame's start: its Start and
//   first Update come then.
// - Components made while a scene builder runs get Awake/OnEnable when the builder returns, so
//   the builder can set their fields first (like a scene loaded from disk).
#include <memory>
#include <vector>

class Object;
class GameObject;
class Component;

class World {
public:
    static void Register(std::unique_ptr<GameObject> object);
    static void OnAttach(Component* component);

    // Runs Awake/OnEnable/OnDisable so the component's hook state matches its activation.
    static void RefreshActivation(Component* component);
    // Same, for every component of the object and its descendants.
    static void RefreshSubtree(GameObject* root);

    static void RequestDestroy(Object* obj, bool immediate);
    // A re-parented object (and its subtree) joins its new parent's scene.
    static void MoveToSceneOf(GameObject* go, GameObject* parent);
    // Order of root objects within their scene (creation order unless moved).
    static int RootIndex(const GameObject* go);
    static void SetRootIndex(GameObject* go, int index);
    static void KeepAcrossLoads(Object* obj);

    // Frame loop.
    static void JoinPending();
    static std::vector<Component*>& Live();
    static void ProcessDestroys();

    // Scene building.
    static void BeginDeferHooks();
    static void EndDeferHooks();

    static const std::vector<std::unique_ptr<GameObject>>& Objects();
    // Destroys everything (running the destroy hooks) and frees it.
    static void Clear();

private:
    static void MarkDead(Object* obj);
    static void RunDestroyHooks(Component* c);
    // Destroy hooks of the queued objects not yet run: one request's group, or all (0).
    static void RunPendingHooks(unsigned group = 0);
};
