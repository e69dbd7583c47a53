#pragma once
// Preferences in the browser's storage: the whole store is one JSON text under one key,
// {"key": {"i": 3} | {"f": 0.5} | {"s": "text"} | {"b": [bytes]}}, written with one setItem,
// which the browser applies whole or not at all.
//
// What is stored is never lost:
// - A value of a form this build cannot read is kept as it is (and written back as it is) until
//   the game sets that key; the rest of the store loads. Only a text that is not a JSON object
//   is moved aside, to "<key>.broken-<UTC time>"; when even that fails (storage full) it stays
//   where it is and nothing is written over it while it is there.
// - Storage that refuses writing (full) is still read: the game plays on what was stored, every
//   save tries again, and CanWrite is false (the save notice) until one gets through.
// - Other tabs of the game write the same store. Each save re-reads it and merges key by key
//   against what this tab last read or wrote: keys another tab changed meanwhile are kept, and a
//   batch that would overwrite one of them is refused whole (onStale: the page reloads to go on
//   from the newer copy). ChangedElsewhere says another tab wrote since this one read.
// - Without any storage (a sandboxed frame, storage switched off) values live in memory only and
//   CanWrite is false.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/Json.h"
#include "platform/engine/PlayerPrefsBackend.h"
#include "platform/web/WebStorageArea.h"

class WebStoragePrefsBackend final : public PlayerPrefsBackend {
public:
    static constexpr const char* kDefaultKey = "courtside.prefs";

    struct Options {
        std::string key = kDefaultKey;
        // A save was refused because another tab changed the same keys since this one read them.
        std::function<void()> onStale;
    };

    // area null: the page has no storage at all.
    WebStoragePrefsBackend(std::unique_ptr<WebStorageArea> area, Options options);

    std::map<std::string, PrefValue> LoadAll() override;
    bool Apply(bool clearFirst, const std::vector<PrefChange>& changes) override;
    bool CanWrite() const override { return area_ && writable_ && !held_; }
    bool ChangedElsewhere() override;
    bool Reread(const std::string& key, std::optional<PrefValue>* value) override;

    // One stored value as JSON and back; nullopt for a form this build does not know.
    static Json Cell(const PrefValue& value);
    static std::optional<PrefValue> ValueOf(const Json& cell);

private:
    using Image = std::map<std::string, Json>;
    enum Refusal { kNoStorage = 1, kFull, kUnreadable, kReadFailed, kConflict };

    // The stored copy now, key by key. An unreadable text is moved aside first; false (logged)
    // when the copy cannot be read or moved aside, so nothing may be written over it.
    bool ReadCurrent(Image* image, std::uint64_t* hash);
    bool MoveAside(const std::string& why);
    void Note(Refusal kind, const std::string& text);

    std::unique_ptr<WebStorageArea> area_;
    Options options_;
    Image base_;                 // what this tab's game has seen of each key: read at start or written since
    std::uint64_t seenHash_ = 0;  // the stored text as this tab last read or wrote it
    bool behind_ = false;        // other tabs' writes were merged in that this tab's game never read
    bool writable_ = true;
    bool held_ = false;          // the stored copy could not be read or moved aside: it is not written over
    std::set<int> logged_;       // kinds of refusal in the log since the last save that got through
};
