#pragma once
// Finding objects by component type across the loaded scenes (including the kept objects), in
// creation order. Only live components count; by default only objects active in the hierarchy.
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"

// Every game object that exists, in creation order, including ones already destroyed this frame
// (check IsAlive()). Do not keep the reference across calls that may create objects.
const std::vector<std::unique_ptr<GameObject>>& AllGameObjects();

template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
    for (auto& go : AllGameObjects()) {
        if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto& go : AllGameObjects()) {
        if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components())
            if (c->IsAlive())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}
