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

// 1 with *out a malloc'd copy (null when absent), 0 when the read failed. A lone UTF-16
// surrogate has no UTF-8 form: it comes as its three bytes all the same, which is never
// well-formed UTF-8, so the game finds the copy unreadable and keeps it aside (by Copy, intact).
EM_JS(int, cs_storage_get, (const char* key, char** out), {
    try {
        const v = localStorage.getItem(UTF8ToString(key));
        let p = 0;
        let lone = false;
        for (let i = 0; v !== null && i < v.length && !lone; i++) {
            const c = v.charCodeAt(i);
            if (c < 0xD800 || c > 0xDFFF) continue;
            const d = i + 1 < v.length ? v.charCodeAt(i + 1) : 0;
            if (c <= 0xDBFF && d >= 0xDC00 && d <= 0xDFFF) i++;
            else lone = true;
        }
        if (v !== null && !lone) {
            const n = lengthBytesUTF8(v) + 1;
            p = _malloc(n);
            stringToUTF8(v, p, n);
        } else if (v !== null) {
            const bytes = [];
            for (const ch of v) {  // by code point: pairs whole, lone surrogates alone
                const c = ch.codePointAt(0);
                if (c < 0x80) bytes.push(c);
                else if (c < 0x800) bytes.push(0xC0 | (c >> 6), 0x80 | (c & 63));
                else if (c < 0x10000) bytes.push(0xE0 | (c >> 12), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
                else bytes.push(0xF0 | (c >> 18), 0x80 | ((c >> 12) & 63), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
            }
            p = _malloc(bytes.length + 1);
            HEAPU8.set(bytes, p);
            HEAPU8[p + bytes.length] = 0;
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

EM_JS(int, cs_storage_copy, (const char* from, const char* to), {
    try {
        const v = localStorage.getItem(UTF8ToString(from));
        if (v === null) return 0;
        localStorage.setItem(UTF8ToString(to), v);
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
    bool Copy(const std::string& from, const std::string& to) override { return cs_storage_copy(from.c_str(), to.c_str()); }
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
