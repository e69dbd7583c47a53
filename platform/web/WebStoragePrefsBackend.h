#pragma once
// Preferences in the browser's localStorage: the whole store is one JSON text under one key,
// {"key": {"i": 3} | {"f": 0.5} | {"s": "text"}}. Every Save writes the full new copy with one
// setItem, which the browser applies whole or not at all, so a tab closed in the middle of a save
// leaves the previous copy. localStorage is written synchronously, so a save made while the page
// is being hidden or closed is kept.
//
// A stored copy that cannot be read is never overwritten: it is moved to
// "<key>.broken-<UTC time>", an error naming it is logged, and a fresh store starts.
#include <memory>
#include <string>

#include "platform/engine/PlayerPrefsBackend.h"

class WebStoragePrefsBackend final : public PlayerPrefsBackend {
public:
    static constexpr const char* kDefaultKey = "courtside.prefs";

    // nullptr when the page has no usable storage (private mode with storage off; logged).
    static std::unique_ptr<WebStoragePrefsBackend> Open(const std::string& key = kDefaultKey);

    std::map<std::string, PrefValue> LoadAll() override;
    bool Apply(bool clearFirst, const std::vector<PrefChange>& changes) override;

    // The JSON text of a store and back; Decode gives nullopt (with *error) on anything unexpected.
    static std::string Encode(const std::map<std::string, PrefValue>& values);
    static std::optional<std::map<std::string, PrefValue>> Decode(const std::string& text, std::string* error);

private:
    explicit WebStoragePrefsBackend(std::string key) : key_(std::move(key)) {}
    std::string key_;
    std::map<std::string, PrefValue> stored_;
};
