/*
 * Owns the game objects and runs the life cycle hooks of their components. A new component goes
 * through OnAttach, which refreshes its activation or holds it back while hooks are deferred, and
 * JoinPending later moves it to the live list. Destruction has two stages: RequestDestroy marks
 * objects dead and queues them, then ProcessDestroys runs the hooks still due and frees the
 * memory. The component lists hold raw pointers, so dead components are taken out of them before
 * they are freed.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NoDestroy.h"
#include "platform/engine/Scene.h"

namespace {
struct Dying {
    Object* object;
    unsigned group;  // objects destroyed by one request (a game object and its subtree)
    bool hooksRun;
};

struct WorldState {
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<Component*> live;                      // components in the frame loop
    std::vector<Component*> joining;                   // created since the last frame start
    std::vector<Component*> deferred;                  // created by a running scene builder
    std::vector<Dying> dying;
    unsigned nextGroup = 1;
    int deferDepth = 0;
};
NoDestroy<WorldState> gWorld;

void StopCoroutines(const Component* c) {
    auto& stop = FrameHooks::Get().stopCoroutinesOf;
    if (stop) stop(c);
}

template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
    ExceptionBoundary::Run(c, hook, std::forward<F>(f));
}

void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->transform()->children()) CollectSubtree(child->gameObject(), out);
}

template <class V, class P>
void EraseIf(V& v, P pred) {
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}
}  // namespace

void World::Register(std::unique_ptr<GameObject> object) { gWorld->objects.push_back(std::move(object)); }

const std::vector<std::unique_ptr<GameObject>>& World::Objects() { return gWorld->objects; }

std::vector<Component*>& World::Live() { return gWorld->live; }

void World::OnAttach(Component* c) {
    gWorld->joining.push_back(c);
    // A component added to a dead object is marked dead too, before Awake could run, and leaves
    // the joining list at the destroy point.
    if (!c->gameObject()->IsAlive()) {
        RequestDestroy(c, false);
        return;
    }
    if (gWorld->deferDepth > 0) {
        c->deferred_ = true;
        gWorld->deferred.push_back(c);
        return;
    }
    RefreshActivation(c);
}

// Brings the hooks in line with the current state and can be called repeatedly: the flags make
// Awake run once and OnEnable and OnDisable alternate. A disabled component on an active object
// gets Awake but not OnEnable.
void World::RefreshActivation(Component* c) {
    if (!c->IsAlive() || c->deferred_) return;
    GameObject* go = c->gameObject();
    if (!c->awoken_) {
        if (!go->activeInHierarchy()) return;  // Awake waits for the first activation
        // Set before the call, like the flags below, so a hook that leads back here does not start
        // the same hook again.
        c->awoken_ = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        if (!c->IsAlive()) return;
    }
    const bool want = c->enabled_ && go->activeInHierarchy();
    if (want && !c->enableHooked_) {
        c->enableHooked_ = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!want && c->enableHooked_) {
        c->enableHooked_ = false;
        StopCoroutines(c);
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void World::RefreshSubtree(GameObject* root) {
    // Hooks may re-parent, activate or destroy anything, so walk a snapshot of handles.
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects);
    std::vector<Ref<Component>> components;
    for (GameObject* go : objects)
        for (auto& c : go->components_) components.emplace_back(c.get());
    for (auto& ref : components)
        if (Component* c = ref.Get()) RefreshActivation(c);
}

// Only flags the object and frees nothing. Coroutines stop here, ahead of the destroy hooks.
void World::MarkDead(Object* obj) {
    obj->destroyed_ = true;
    GameObject::ActivationChanged();
    if (auto* c = dynamic_cast<Component*>(obj)) StopCoroutines(c);
}

// A second request for a dead object queues nothing, so an object has at most one entry. With
// immediate set, it can still bring forward hooks that an earlier request left pending.
void World::RequestDestroy(Object* obj, bool immediate) {
    if (!obj) return;
    WorldState& w = *gWorld;
    unsigned group = 0;
    if (obj->IsAlive()) {
        group = w.nextGroup++;
        if (auto* go = dynamic_cast<GameObject*>(obj)) {
            Transform* t = go->transform();
            if (Transform* parent = t->parent_) {
                EraseIf(parent->children_, [t](Transform* c) { return c == t; });
                t->parent_ = nullptr;
                GameObject::ActivationChanged();
            }
            std::vector<GameObject*> subtree;
            CollectSubtree(go, subtree);
            for (GameObject* g : subtree) {
                for (auto& c : g->components_) MarkDead(c.get());
                MarkDead(g);
                w.dying.push_back({g, group, false});
            }
        } else if (dynamic_cast<Component*>(obj)) {
            MarkDead(obj);
            w.dying.push_back({obj, group, false});
        } else {
            MarkDead(obj);  // not owned by the world: reads as destroyed, its owner frees it
            return;
        }
    } else if (immediate) {
        // Finds only objects with an entry of their own. A component that died with its game
        // object has none, so group stays 0 and its hooks run with that object's entry.
        for (const Dying& d : w.dying)
            if (d.object == obj && !d.hooksRun) group = d.group;
    }
    if (!immediate || group == 0) return;
    // Hooks now; memory at the frame's destroy point, so callers up the stack stay valid.
    RunPendingHooks(group);
}

// A component can be reached twice, through its own entry and through its game object's, hence the
// flag. OnDisable runs only if the component is still in the enabled state, and OnDestroy only if
// Awake was started.
void World::RunDestroyHooks(Component* c) {
    if (c->destroyHooked_) return;
    c->destroyHooked_ = true;
    if (c->deferred_) return;  // never came to life
    if (c->enableHooked_) {
        c->enableHooked_ = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
}

void World::RunPendingHooks(unsigned group) {
    WorldState& w = *gWorld;
    // Index loop: hooks may destroy more objects, which append here and run in this pass.
    for (size_t i = 0; i < w.dying.size(); ++i) {
        if (w.dying[i].hooksRun || (group != 0 && w.dying[i].group != group)) continue;
        w.dying[i].hooksRun = true;
        // Copied out, because a hook may append to the list and move its storage.
        Object* o = w.dying[i].object;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            for (size_t k = 0; k < go->components_.size(); ++k) RunDestroyHooks(go->components_[k].get());
        } else {
            RunDestroyHooks(static_cast<Component*>(o));
        }
    }
}

void World::ProcessDestroys() {
    WorldState& w = *gWorld;
    if (w.dying.empty()) return;
    RunPendingHooks();

    auto dead = [](Component* c) { return !c->IsAlive(); };
    EraseIf(w.live, dead);
    GameObject::ActivationChanged();
    EraseIf(w.joining, dead);
    EraseIf(w.deferred, dead);

    // Components destroyed on their own leave their (living) object; the rest go with it.
    std::vector<Dying> dying;
    dying.swap(w.dying);
    for (const Dying& d : dying) {
        auto* c = dynamic_cast<Component*>(d.object);
        if (!c) continue;
        GameObject* owner = c->gameObject();
        if (!owner->IsAlive()) continue;
        EraseIf(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Comes last, because the loop above still reads dead objects through their entries.
    EraseIf(w.objects, [](const std::unique_ptr<GameObject>& go) { return !go->IsAlive(); });
}

// Components join whether or not they are active or have had Awake, so being in the live list says
// nothing about either. Those that died while waiting are skipped.
void World::JoinPending() {
    WorldState& w = *gWorld;
    for (Component* c : w.joining) {
        if (!c->IsAlive() || c->joined_) continue;
        c->joined_ = true;
        w.live.push_back(c);
        GameObject::ActivationChanged();
    }
    w.joining.clear();
}

void World::BeginDeferHooks() { ++gWorld->deferDepth; }

// Calls nest: at depth 2 the first call only lowers it to 1, and the next one releases the batch.
void World::EndDeferHooks() {
    WorldState& w = *gWorld;
    if (--w.deferDepth > 0) return;
    std::vector<Component*> batch;
    batch.swap(w.deferred);
    std::vector<Ref<Component>> refs;
    for (Component* c : batch) {
        // All flags are cleared before the first hook runs, so a hook that activates another
        // component of the batch is not ignored by RefreshActivation. The handles cover components
        // destroyed by an earlier hook.
        c->deferred_ = false;
        refs.emplace_back(c);
    }
    for (auto& ref : refs)
        if (Component* c = ref.Get()) RefreshActivation(c);
}

// Given a component, it acts on the component's game object. Only the scene pointers of the
// subtree change; the objects keep their place in the creation order.
void World::KeepAcrossLoads(Object* obj) {
    GameObject* go = nullptr;
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    else go = dynamic_cast<GameObject*>(obj);
    if (!go || !go->IsAlive()) return;
    if (go->transform()->parent()) {
        Debug::LogWarning(fmt::format("DontDestroyOnLoad only works for root objects: '{}'", go->name));
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    Scene* keep = SceneManager::DontDestroyOnLoadScene();
    for (GameObject* g : subtree) g->scene_ = keep;
}

void World::MoveToSceneOf(GameObject* go, GameObject* parent) {
    if (!parent || parent->scene_ == go->scene_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) g->scene_ = parent->scene_;
}

// Roots have no sibling list of their own, so this counts the live roots of the same scene that
// come before go. An object that is not found gives 0.
int World::RootIndex(const GameObject* go) {
    int index = 0;
    for (auto& o : gWorld->objects) {
        if (o.get() == go) return index;
        if (o->IsAlive() && o->scene_ == go->scene_ && !o->transform()->parent()) ++index;
    }
    return 0;
}

// The index counts the other roots once go is taken out. From A, B, C, moving A to 1 leaves B, C
// and inserts before C, giving B, A, C. Negative values count as 0; an index past the last root
// puts it at the end of the list.
void World::SetRootIndex(GameObject* go, int index) {
    auto& objects = gWorld->objects;
    auto at = std::find_if(objects.begin(), objects.end(), [go](auto& o) { return o.get() == go; });
    if (at == objects.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*at);
    objects.erase(at);
    auto insertAt = objects.end();
    int seen = 0;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        GameObject* o = it->get();
        if (!o->IsAlive() || o->scene_ != go->scene_ || o->transform()->parent()) continue;
        if (seen++ == std::max(index, 0)) {
            insertAt = it;
            break;
        }
    }
    objects.insert(insertAt, std::move(owned));
}

void World::Clear() {
    WorldState& w = *gWorld;
    // Destroy hooks may create objects; a few rounds settle any sane teardown.
    for (int round = 0; round < 8 && !w.objects.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (auto& go : w.objects)
            if (go->IsAlive() && !go->transform()->parent()) roots.emplace_back(go.get());
        for (auto& r : roots) RequestDestroy(r.Get(), false);
        // Objects created by these hooks and still alive afterwards are the next round's work.
        ProcessDestroys();
    }
    if (!w.objects.empty()) {
        Debug::LogError("Engine reset: objects kept being created while tearing down; freed without hooks");
        for (auto& go : w.objects) {
            go->destroyed_ = true;
            // Links are cut in all the objects before any is freed, so none is left pointing at
            // freed memory.
            go->transform()->children_.clear();
            go->transform()->parent_ = nullptr;
            GameObject::ActivationChanged();
        }
        w.objects.clear();
    }
    w.live.clear();
    w.joining.clear();
    w.deferred.clear();
    w.dying.clear();
    w.deferDepth = 0;
}
