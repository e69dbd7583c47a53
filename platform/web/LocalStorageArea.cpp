#include "platform/web/LocalStorageArea.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/engine/PlayerPrefs.h"
#include "platform/web/WebStoragePrefsBackend.h"

namespace {
// A sandboxed frame without its origin, or storage switched off, throws on the first touch.
EM_JS(int, cs_storage_usable, (), {
    try {
        return typeof localStorage === "object" && localStorage !== null ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// 1 with *out a malloc'd copy (null when absent), 0 when the read failed.
EM_JS(int, cs_storage_get, (const char* key, char** out), {
    try {
        const v = localStorage.getItem(UTF8ToString(key));
        let p = 0;
        if (v !== null) {
            const n = lengthBytesUTF8(v) + 1;
            p = _malloc(n);
            stringToUTF8(v, p, n);
        }
        HEAPU32[out >> 2] = p;
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, cs_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, cs_storage_remove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, cs_storage_stale, (), {
    if (Module.courtsideStoreStale) Module.courtsideStoreStale();
});

class LocalStorageArea final : public WebStorageArea {
public:
    bool Get(const std::string& key, std::optional<std::string>* value) override {
        char* raw = nullptr;
        if (!cs_storage_get(key.c_str(), &raw)) return false;
        if (raw) {
            *value = std::string(raw);
            std::free(raw);
        } else {
            value->reset();
        }
        return true;
    }
    bool Set(const std::string& key, const std::string& value) override { return cs_storage_set(key.c_str(), value.c_str()); }
    bool Remove(const std::string& key) override { return cs_storage_remove(key.c_str()); }
};
}  // namespace

std::unique_ptr<PlayerPrefsBackend> OpenBrowserPrefs() {
    std::unique_ptr<WebStorageArea> area;
    if (cs_storage_usable()) area = std::make_unique<LocalStorageArea>();
    return std::make_unique<WebStoragePrefsBackend>(std::move(area),
                                                    WebStoragePrefsBackend::Options{.onStale = [] { cs_storage_stale(); }});
}

// The page asks when the tab comes back to the front: another tab saved meanwhile, so this one
// reloads rather than play on an old copy.
extern "C" EMSCRIPTEN_KEEPALIVE int courtside_store_changed() { return PlayerPrefs::ChangedElsewhere() ? 1 : 0; }
