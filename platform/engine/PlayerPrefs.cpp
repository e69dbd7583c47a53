/*
 * Holds the preferences in one shared state object: a map of current values beside a record of
 * what the backend has not yet stored. Setters and deletions change the map and mark the key, and
 * getters answer from the map alone. Save builds its batch from the marks and the map as they
 * stand at that moment, clearing the marks only once the backend accepts it. Switching backends
 * saves to the old one, then replaces the map with what the new one loads.
 */
#include "platform/engine/PlayerPrefs.h"

#include <set>

#include "platform/engine/MemoryPrefsBackend.h"

namespace {
struct PrefsState {
    std::unique_ptr<PlayerPrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    std::map<std::string, PrefValue, std::less<>> values;
    std::set<std::string, std::less<>> dirty;  // keys changed or deleted since the last Save
    bool clearPending = false;                 // DeleteAll since the last Save
    bool lastSaveRefused = false;
};
PrefsState& State() {
    static PrefsState s;
    return s;
}

// The type must match exactly: a key stored as int and looked up as float gives nullptr, so the
// getter falls back to its default just as for a missing key.
template <class T>
const T* Find(std::string_view key) {
    auto& v = State().values;
    auto it = v.find(key);
    if (it == v.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

void Put(std::string_view key, PrefValue value) {
    PrefsState& s = State();
    auto it = s.values.find(key);
    if (it == s.values.end()) s.values.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    s.dirty.emplace(key);
}
}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) { return State().values.find(key) != State().values.end(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

const PrefValue* PlayerPrefs::GetValue(std::string_view key) {
    auto it = State().values.find(key);
    return it == State().values.end() ? nullptr : &it->second;
}

void PlayerPrefs::SetValue(std::string_view key, PrefValue value) { Put(key, std::move(value)); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = State();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    s.values.clear();
    // Earlier marks are redundant once everything is to be dropped; keys set afterwards are marked
    // again and applied after the clear. SetInt("a", 1), DeleteAll, SetInt("b", 2) leaves a clear
    // plus "b" for the next Save.
    s.dirty.clear();
    s.clearPending = true;
}

bool PlayerPrefs::Save() {
    PrefsState& s = State();
    if (!s.clearPending && s.dirty.empty()) return true;
    std::vector<PrefChange> changes;
    changes.reserve(s.dirty.size());
    for (const std::string& key : s.dirty) {
        auto it = s.values.find(key);
        // A marked key with no value was deleted. A key written several times since the last Save
        // appears once, with its latest value.
        if (it == s.values.end()) changes.push_back({key, std::nullopt});
        else changes.push_back({key, it->second});
    }
    s.lastSaveRefused = !s.backend->Apply(s.clearPending, changes);
    // Returning before the marks are cleared is what keeps a refused batch pending.
    if (s.lastSaveRefused) return false;
    s.dirty.clear();
    s.clearPending = false;
    return true;
}

bool PlayerPrefs::SavingBlocked() { return State().lastSaveRefused || !State().backend->CanWrite(); }
bool PlayerPrefs::ChangedElsewhere() { return State().backend->ChangedElsewhere(); }

void PlayerPrefs::Reread(std::string_view key) {
    PrefsState& s = State();
    // A pending local change wins over the stored value, and a pending DeleteAll counts as a
    // change to every key.
    if (s.clearPending || s.dirty.count(key)) return;
    std::optional<PrefValue> stored;
    if (!s.backend->Reread(std::string(key), &stored)) return;
    auto it = s.values.find(key);
    if (!stored) {
        if (it != s.values.end()) s.values.erase(it);
    } else if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(*stored));
    } else {
        it->second = std::move(*stored);
    }
}

void PlayerPrefs::UseBackend(std::unique_ptr<PlayerPrefsBackend> backend) {
    PrefsState& s = State();
    // Must run before the backend is replaced and the map reloaded, since it reads both.
    Save();
    s.backend = std::move(backend);
    auto loaded = s.backend->LoadAll();
    s.values = std::map<std::string, PrefValue, std::less<>>(loaded.begin(), loaded.end());
    s.dirty.clear();
    s.clearPending = false;
    s.lastSaveRefused = false;
}

void PlayerPrefs::StopStoring() {
    PrefsState& s = State();
    s.dirty.clear();
    s.clearPending = false;
    s.lastSaveRefused = false;
    // Assigned directly because UseBackend would first save, and would then replace the values
    // that must stay readable.
    s.backend = std::make_unique<MemoryPrefsBackend>();
}

void PlayerPrefs::UseMemory() { UseBackend(std::make_unique<MemoryPrefsBackend>()); }

const std::map<std::string, PrefValue, std::less<>>& PlayerPrefs::Entries() { return State().values; }
bool PlayerPrefs::HasUnsavedChanges() { return State().clearPending || !State().dirty.empty(); }
