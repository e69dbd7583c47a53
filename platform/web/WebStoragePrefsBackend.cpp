/*
 * Keeps the preferences in memory as stored_ and mirrors them to one localStorage entry. The small
 * JavaScript functions do the browser access and turn exceptions into return codes, so C++ only
 * tests results. Open probes storage before it builds an instance, LoadAll fills stored_ from the
 * decoded text, and Apply writes a changed copy before adopting it. LoadAll has to run before an
 * Apply that doesn't clear first: otherwise the changes start from an empty map and the write
 * replaces the stored text.
 */
#include "platform/web/WebStoragePrefsBackend.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <cstdlib>
#include <ctime>

#include "platform/engine/Debug.h"
#include "platform/engine/Json.h"

namespace {
// Storage calls throw when storage is off or full; each reports failure instead.
EM_JS(int, cs_storage_ok, (), {
    try {
        const probe = "courtside.probe";
        localStorage.setItem(probe, "1");
        localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// A malloc'd copy of the value, or null when the key is absent.
EM_JS(char*, cs_storage_get, (const char* key), {
    try {
        const v = localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        // Counts UTF-8 bytes, not JavaScript characters, plus the terminator: "é" has length 1 but
        // needs 3 bytes.
        const n = lengthBytesUTF8(v) + 1;
        const p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, cs_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        console.error("courtside: cannot write the preferences: " + e);
        return 0;
    }
});

EM_JS(int, cs_storage_has, (const char* key), {
    try {
        return localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    // The result is 16 characters long, so it fits the buffer with its terminator.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}
}  // namespace

std::unique_ptr<WebStoragePrefsBackend> WebStoragePrefsBackend::Open(const std::string& key) {
    if (!cs_storage_ok()) {
        Debug::LogError("The browser refuses local storage: preferences are kept in memory only for this run");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<WebStoragePrefsBackend>(new WebStoragePrefsBackend(key));
}

std::map<std::string, PrefValue> WebStoragePrefsBackend::LoadAll() {
    // Cleared first, so an absent or unreadable text returns an empty map.
    stored_.clear();
    char* raw = cs_storage_get(key_.c_str());
    if (!raw) return stored_;
    const std::string text(raw);
    std::free(raw);
    std::string error;
    if (auto values = Decode(text, &error)) {
        stored_ = std::move(*values);
        return stored_;
    }
    // Keep the unreadable copy aside, never under a name already taken.
    std::string aside = key_ + ".broken-" + UtcStamp();
    // The stamp only resolves to seconds, so a taken name gets "-2", then "-3", until one is free.
    for (int i = 2; cs_storage_has(aside.c_str()); ++i) aside = key_ + ".broken-" + UtcStamp() + "-" + std::to_string(i);
    if (cs_storage_set(aside.c_str(), text.c_str())) {
        Debug::LogError(fmt::format("Preferences unreadable ({}): kept as {}, starting a new store", error, aside));
    } else {
        // Without a copy aside the old text stays where it is until a save succeeds elsewhere.
        Debug::LogError(fmt::format("Preferences unreadable ({}) and cannot be moved aside", error));
    }
    return stored_;
}

bool WebStoragePrefsBackend::Apply(bool clearFirst, const std::vector<PrefChange>& changes) {
    // Works on a copy, so a failed write leaves stored_ as it was.
    std::map<std::string, PrefValue> next = clearFirst ? std::map<std::string, PrefValue>{} : stored_;
    for (const PrefChange& c : changes) {
        // A change without a value deletes its key. Changes run in order, so the last one for a
        // key wins.
        if (c.value) next[c.key] = *c.value;
        else next.erase(c.key);
    }
    if (!cs_storage_set(key_.c_str(), Encode(next).c_str())) return false;
    stored_ = std::move(next);
    return true;
}

std::string WebStoragePrefsBackend::Encode(const std::map<std::string, PrefValue>& values) {
    Json j = Json::object();
    for (const auto& [key, value] : values) {
        // The tag keeps the type apart from the number: int 3 becomes {"i":3} and comes back as an
        // int, while a float goes under "f".
        if (auto* i = std::get_if<int>(&value)) j[key] = Json{{"i", *i}};
        else if (auto* f = std::get_if<float>(&value)) j[key] = Json{{"f", *f}};
        else j[key] = Json{{"s", std::get<std::string>(value)}};
    }
    return DumpJson(j);
}

// error must point to a string, since the failure paths here write through it unchecked.
std::optional<std::map<std::string, PrefValue>> WebStoragePrefsBackend::Decode(const std::string& text, std::string* error) {
    auto j = ParseJson(text, error);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, PrefValue> out;
    for (const auto& [key, cell] : j->items()) {
        // Exactly one tag is accepted, so {"i":1,"f":2} is refused.
        const bool one = cell.is_object() && cell.size() == 1;
        if (one && cell.contains("i") && AsInt(cell["i"])) out[key] = *AsInt(cell["i"]);
        else if (one && cell.contains("f") && cell["f"].is_number()) out[key] = cell["f"].get<float>();
        else if (one && cell.contains("f") && cell["f"].is_null()) out[key] = 0.f;  // JSON has no NaN
        else if (one && cell.contains("s") && cell["s"].is_string()) out[key] = cell["s"].get<std::string>();
        else {
            *error = "bad value for key \"" + key + "\"";
            // One bad cell rejects the whole text, so LoadAll never adopts part of a store.
            return std::nullopt;
        }
    }
    return out;
}
