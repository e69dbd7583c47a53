#pragma once
// Scenes are built in code: a builder registered by name creates the scene's objects, sets their
// fields and wires their references. Loading a scene in single mode first destroys every object
// of the loaded scenes except those kept with DontDestroyOnLoad.
//
//   SceneManager::RegisterScene("Init", [](Scene& scene) {
//       auto* go = GameObject::Create("MessageBus");
//       go->AddComponent<MessageBus>();
//   });
//   SceneManager::LoadScene("Init");
//
// While a builder runs, Awake/OnEnable of what it creates wait until it returns (fields set
// after AddComponent are seen by Awake); then sceneLoaded is raised; Start comes with the next
// frame. LoadScene works at once; a LoadScene asked for while a load is running (from a builder,
// an Awake or a sceneLoaded handler) runs right after that load. LoadSceneAsync loads at the
// start of the next frame and its operation reads done from then on.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
public:
    std::string name;

    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Time::frameCount() when the load finished (the next frame is the scene's first).
    int loadedFrame() const { return loadedFrame_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend class SceneLoad;
    int handle_ = 0;
    bool loaded_ = false;
    int loadedFrame_ = 0;
};

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }

private:
    friend class SceneManager;
    friend class SceneLoad;
    bool done_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);

    // False (and an error logged) when no scene of that name is registered.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // nullptr (and an error logged) when no scene of that name is registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);

    static Scene& GetActiveScene();
    static Scene* GetSceneByName(std::string_view name);  // loaded scenes only
    static int sceneCount();                              // loaded scenes, without the kept one
    static Scene* GetSceneAt(int index);
    // The pseudo-scene holding objects kept with DontDestroyOnLoad; never unloaded.
    static Scene* DontDestroyOnLoadScene();

    // Raised after a load, once the new objects have had Awake and OnEnable.
    static inline Event<const Scene&, LoadSceneMode> sceneLoaded;

    // Engine use.
    static Scene* CreationScene();      // where GameObject::Create puts a root object
    static void ProcessPendingLoads();  // frame start: runs LoadSceneAsync requests
    static void Reset();                // unload everything and forget the builders
};
