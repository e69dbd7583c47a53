/*
 * Builds scenes by running registered builder functions, and tracks which scene is active and
 * which one receives new objects. A direct load runs at once unless another is running; then it is
 * queued and the outer call runs it. An async load waits for ProcessPendingLoads, which passes it
 * to the direct path. Unloaded scenes stay in the list, flagged as not loaded, so pointers to them
 * hold until Reset. Scene accessors create the initial scenes on demand.
 */
#include "platform/engine/Scene.h"

#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NoDestroy.h"
#include "platform/engine/ObjectQueries.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {
struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // every scene made since the last reset (tiny)
    Scene* active = nullptr;
    Scene* kept = nullptr;
    // Set only while a builder runs; CreationScene prefers it over the active scene.
    Scene* building = nullptr;
    int nextHandle = 1;
    bool loading = false;
    std::vector<PendingLoad> afterLoad;  // asked for while a load was running
    std::vector<PendingLoad> async;      // run at the next frame start
};
NoDestroy<SceneState> gScenes;
}  // namespace

// Scans every object in the world, in creation order. The result is a separate list, so a caller
// such as Unload can destroy objects while walking it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : World::Objects())
        if (go->IsAlive() && go->scene() == this && !go->transform()->parent()) roots.push_back(go.get());
    return roots;
}

const std::vector<std::unique_ptr<GameObject>>& AllGameObjects() { return World::Objects(); }

// Scenes exist from the first use: an untitled one for objects made before any load, and the
// pseudo-scene of kept objects.
class SceneLoad {
public:
    // The list owns the scene. Each one is allocated separately, so the returned pointer stays
    // good when the list grows.
    static Scene* Make(std::string name) {
        SceneState& s = *gScenes;
        s.scenes.push_back(std::make_unique<Scene>());
        Scene* scene = s.scenes.back().get();
        scene->name = std::move(name);
        return scene;
    }

    static void Ensure() {
        SceneState& s = *gScenes;
        // A non-null active scene doubles as the mark that setup is done. Reset nulls it, so the
        // next use makes a fresh pair.
        if (s.active) return;
        s.kept = Make("DontDestroyOnLoad");
        s.active = Make("Untitled");
        s.kept->loaded_ = s.active->loaded_ = true;
    }

    // Leaving out the kept scene here hides it from counts and lookups, and spares it when a
    // Single load unloads the rest.
    static bool Loaded(const Scene* scene) { return scene->loaded_ && scene != gScenes->kept; }

    static void Unload(Scene* scene) {
        // Cleared before the objects go, so hooks that run during the teardown no longer find this
        // scene among the loaded ones.
        scene->loaded_ = false;
        // Immediate hooks: the old scene's OnDisable/OnDestroy come before the new scene's Awake.
        for (GameObject* root : scene->GetRootGameObjects()) Object::DestroyImmediate(root);
    }

    static void Run(const std::string& name, LoadSceneMode mode);
    static void Finish(AsyncOperation& op) { op.done_ = true; }
};

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    gScenes->builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) { return gScenes->builders.count(name) > 0; }

Scene& SceneManager::GetActiveScene() {
    SceneLoad::Ensure();
    return *gScenes->active;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    SceneLoad::Ensure();
    return gScenes->kept;
}

// In an additive load the old scene is still active while the builder runs, so without the
// building check the new objects would land in the old scene.
Scene* SceneManager::CreationScene() {
    SceneLoad::Ensure();
    return gScenes->building ? gScenes->building : gScenes->active;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    SceneLoad::Ensure();
    for (auto& scene : gScenes->scenes)
        if (SceneLoad::Loaded(scene.get()) && scene->name == name) return scene.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    SceneLoad::Ensure();
    int n = 0;
    for (auto& scene : gScenes->scenes)
        if (SceneLoad::Loaded(scene.get())) ++n;
    return n;
}

Scene* SceneManager::GetSceneAt(int index) {
    SceneLoad::Ensure();
    // The index drops only on loaded scenes, because && skips the decrement for others. With kept,
    // unloaded, A, B and index 1, A lowers it to 0 and B is returned. A negative or too large
    // index gives nullptr.
    for (auto& scene : gScenes->scenes)
        if (SceneLoad::Loaded(scene.get()) && index-- == 0) return scene.get();
    return nullptr;
}

void SceneLoad::Run(const std::string& name, LoadSceneMode mode) {
    SceneState& s = *gScenes;
    auto it = s.builders.find(name);
    if (it == s.builders.end()) return;
    SceneBuilder builder = it->second;  // a builder may register scenes
    if (mode == LoadSceneMode::Single) {
        // Runs before the new scene is made, so that one is not unloaded too. A hook that asks for
        // a load here finds loading set and is queued, so the list does not grow under this loop.
        for (auto& scene : s.scenes)
            if (Loaded(scene.get())) Unload(scene.get());
    }
    Scene* scene = Make(name);
    scene->handle_ = s.nextHandle++;
    scene->loaded_ = true;
    // An additive load becomes active only when the current active scene is no longer loaded.
    if (mode == LoadSceneMode::Single || !s.active->loaded_) s.active = scene;

    s.building = scene;
    World::BeginDeferHooks();
    ExceptionBoundary::Run(nullptr, fmt::format("scene builder '{}'", name), [&] { builder(*scene); });
    // Cleared before EndDeferHooks, so objects created from there on go to the active scene, which
    // after an additive load may not be this one.
    s.building = nullptr;
    World::EndDeferHooks();
    scene->loadedFrame_ = Time::frameCount();
    // Sent last, with loading still set: a listener that asks for another scene has it queued
    // until this load is finished.
    SceneManager::sceneLoaded.Invoke(*scene, mode);
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneLoad::Ensure();
    SceneState& s = *gScenes;
    if (!HasScene(name)) {
        Debug::LogError(fmt::format("Scene '{}' is not registered", name));
        return false;
    }
    if (s.loading) {
        // True here means accepted, not loaded: the scene is built after the caller has returned
        // to the running load.
        s.afterLoad.push_back({std::string(name), mode, nullptr});
        return true;
    }
    s.loading = true;
    SceneLoad::Run(std::string(name), mode);
    while (!s.afterLoad.empty()) {
        // Moved out and erased before the run, because a builder may append to this list. If A
        // asks for B and C, and B asks for D, the order is A, B, C, D.
        PendingLoad next = std::move(s.afterLoad.front());
        s.afterLoad.erase(s.afterLoad.begin());
        SceneLoad::Run(next.name, next.mode);
    }
    s.loading = false;
    return true;
}

// Only checks the name and queues the request. The caller shares the returned operation, which is
// marked done later; an unregistered name gives nullptr.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Debug::LogError(fmt::format("Scene '{}' is not registered", name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    gScenes->async.push_back({std::string(name), mode, op});
    return op;
}

void SceneManager::ProcessPendingLoads() {
    std::vector<PendingLoad> pending;
    // Swapped out first, so async loads requested during these loads wait for the next call.
    pending.swap(gScenes->async);
    for (PendingLoad& p : pending) {
        LoadScene(p.name, p.mode);
        SceneLoad::Finish(*p.op);
    }
}

// Frees the scenes without unloading them, so no object is destroyed here and earlier Scene
// pointers become invalid. Builders must be registered again. The handle counter is kept, so later
// scenes don't repeat earlier handles.
void SceneManager::Reset() {
    SceneState& s = *gScenes;
    s.builders.clear();
    s.scenes.clear();
    s.active = s.kept = s.building = nullptr;
    s.loading = false;
    s.afterLoad.clear();
    s.async.clear();
    sceneLoaded.Clear();
}
