#pragma once
// The engine fixture plus a preference store in memory whose flushed contents the test can see,
// and helpers to bring a profile service to life the way the boot does.
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MemoryPrefsBackend.h"
#include "platform/engine/PlayerPrefs.h"
#include "profile/UserDataService.h"
#include "support/EngineFixture.h"

class ProfileFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<MemoryPrefsBackend>();
        store = backend.get();
        PlayerPrefs::UseBackend(std::move(backend));
    }

    // What the last Save flushed under key; empty when nothing was flushed.
    std::string Flushed(const std::string& key) const {
        auto it = store->stored.find(key);
        if (it == store->stored.end()) return {};
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
        return {};
    }

    template <class T = UserDataService>
    T* StartService() {
        auto* go = GameObject::Create("UserDataService");
        T* service = go->AddComponent<T>();
        service->StartCoroutine(service->Init());
        RunFrames(1);
        return service;
    }

    // A later launch: the old service goes, a new one reads the store.
    template <class T = UserDataService>
    T* Relaunch(T* old) {
        Object::DestroyImmediate(old->gameObject());
        return StartService<T>();
    }

    int SaveCount() const {
        int n = 0;
        for (const auto& l : Debug::Captured())
            if (l.text.starts_with("-----> save! ")) ++n;
        return n;
    }

    MemoryPrefsBackend* store = nullptr;
};
