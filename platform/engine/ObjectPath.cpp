/*
 * Turns names into live objects by listing the active hierarchy afresh on each query, then
 * filtering by own name and by ancestors. The listing takes scenes in order, sorts each scene's
 * roots by World::RootIndex and descends depth first, which fixes the order of the matches. The
 * single-object lookup builds on the multi-object one and words its ambiguity error with full
 * paths.
 */
#include "platform/engine/ObjectPath.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace {
// Empty pieces are kept: "/A" gives "" and "A", and "" gives one empty piece, so there is always a
// last part. The views point into name, which must outlive them.
std::vector<std::string_view> Split(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        parts.push_back(name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Stops at an inactive object without visiting its children, since they cannot be active in the
// hierarchy either.
void Collect(GameObject* go, std::vector<GameObject*>& out) {
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return;
    out.push_back(go);
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), out);
}

// Whether the names before the last appear, in order, among the object's ancestors.
bool AncestorsMatch(const GameObject* go, const std::vector<std::string_view>& parts) {
    std::vector<const std::string*> chain;  // root first
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) chain.push_back(&t->gameObject()->name);
    size_t want = 0;
    const size_t needed = parts.size() - 1;
    // Reads the chain from the root down and takes the earliest match for each name, skipping
    // ancestors that don't fit. For "UI/Play" on Root/UI/Panel/Play, Root is skipped, UI raises
    // want to 1, and that equals needed.
    for (auto it = chain.rbegin(); it != chain.rend() && want < needed; ++it) {
        if (**it == parts[want]) ++want;
    }
    return want == needed;
}
}  // namespace

std::string ObjectPath(const GameObject* obj) {
    if (!obj) return {};
    std::string path = obj->name;
    for (const Transform* t = obj->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

std::vector<GameObject*> ActiveObjectsInHierarchyOrder() {
    std::vector<GameObject*> out;
    auto addScene = [&](Scene* scene) {
        if (!scene) return;
        auto roots = scene->GetRootGameObjects();
        std::stable_sort(roots.begin(), roots.end(),
                         [](GameObject* a, GameObject* b) { return World::RootIndex(a) < World::RootIndex(b); });
        for (GameObject* root : roots) Collect(root, out);
    };
    for (int i = 0; i < SceneManager::sceneCount(); ++i) addScene(SceneManager::GetSceneAt(i));
    addScene(SceneManager::DontDestroyOnLoadScene());
    return out;
}

std::vector<GameObject*> FindActiveObjectsByName(std::string_view name) {
    std::vector<GameObject*> found;
    const auto parts = Split(name);
    // One empty piece makes the whole name match nothing, as in "", "/A" or "A//B".
    for (std::string_view p : parts) {
        if (p.empty()) return found;
    }
    for (GameObject* go : ActiveObjectsInHierarchyOrder()) {
        if (go->name == parts.back() && AncestorsMatch(go, parts)) found.push_back(go);
    }
    return found;
}

GameObject* FindActiveObjectByName(std::string_view name, std::string* error) {
    const auto found = FindActiveObjectsByName(name);
    if (found.size() == 1) return found.front();
    if (error) {
        if (found.empty()) {
            *error = "no active object named " + std::string(name);
        } else {
            *error = "ambiguous " + std::string(name) + ":";
            for (size_t i = 0; i < found.size(); ++i) *error += (i ? ", " : " ") + ObjectPath(found[i]);
        }
    }
    return nullptr;
}
