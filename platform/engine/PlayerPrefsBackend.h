#pragma once
// Where PlayerPrefs keeps its values between runs. PlayerPrefs holds every value in memory and
// hands the backend one batch of changes per Save; a backend applies a batch all or nothing.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Bytes, and integers too wide for an int: only something other than the game (or an older
// build) stores them. The game never reads them, but they are kept as they are.
using PrefBlob = std::vector<unsigned char>;
using PrefValue = std::variant<int, float, std::string, PrefBlob, std::int64_t>;

struct PrefChange {
    std::string key;
    std::optional<PrefValue> value;  // nullopt: delete the key
};

class PlayerPrefsBackend {
public:
    virtual ~PlayerPrefsBackend() = default;
    // Everything stored, read once when PlayerPrefs switches to this backend.
    virtual std::map<std::string, PrefValue> LoadAll() = 0;
    // One atomic batch: optionally drop everything first, then apply the changes in order.
    // False when nothing of the batch was stored.
    virtual bool Apply(bool clearFirst, const std::vector<PrefChange>& changes) = 0;
    // False while the backend knows it cannot store anything (opened read-only, or not at all).
    virtual bool CanWrite() const { return true; }
    // True when something else (another tab or copy of the game) wrote the store since this
    // backend last read or wrote it, so the values in memory are not the newest.
    virtual bool ChangedElsewhere() { return false; }
    // The key as stored now, when something else may have written it since (another tab): true
    // with *value (nullopt: absent), and from then on a write of it builds on that value. False
    // where no one else writes the store.
    virtual bool Reread(const std::string& key, std::optional<PrefValue>* value) {
        (void)key;
        (void)value;
        return false;
    }
};
