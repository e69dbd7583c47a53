/*
 * Loads and saves the whole preference store as one JSON text, merging with what other tabs wrote
 * in between. LoadAll fills base_, the values this tab has seen, and seenHash_, the text they came
 * from. Apply re-reads the text, checks each change against both copies and writes the merged
 * whole back. LoadAll, Apply and Reread all go through ReadCurrent, whose held_ flag stops
 * CanWrite while the stored text cannot be used. LoadAll has to come first: with base_ empty,
 * setting a stored key to a different value counts as a clash.
 */
#include "platform/web/WebStoragePrefsBackend.h"

#include <fmt/format.h>

#include <ctime>
#include <limits>

#include "platform/engine/Debug.h"

namespace {
constexpr const char* kProbeKey = "courtside.probe";
constexpr std::uint64_t kAbsent = 0;  // the hash of "nothing stored"

// Only equality matters here: the hash stands in for a full copy of the last seen text. A text
// that happens to hash to 0 becomes 1, so it cannot be mistaken for an absent one.
std::uint64_t HashOf(const std::optional<std::string>& text) {
    if (!text) return kAbsent;
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : *text) h = (h ^ c) * 1099511628211ull;
    return h == kAbsent ? 1 : h;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

const Json* Find(const std::map<std::string, Json>& image, const std::string& key) {
    auto it = image.find(key);
    return it == image.end() ? nullptr : &it->second;
}

// Two absent values are equal, and an absent one differs from a present one, so deletions go
// through the merge like any other change.
bool Same(const Json* a, const Json* b) { return (!a && !b) || (a && b && *a == *b); }
}  // namespace

WebStoragePrefsBackend::WebStoragePrefsBackend(std::unique_ptr<WebStorageArea> area, Options options)
    : area_(std::move(area)), options_(std::move(options)) {}

Json WebStoragePrefsBackend::Cell(const PrefValue& value) {
    if (auto* i = std::get_if<int>(&value)) return Json{{"i", *i}};
    if (auto* wide = std::get_if<std::int64_t>(&value)) return Json{{"i", *wide}};
    if (auto* f = std::get_if<float>(&value)) return Json{{"f", *f}};
    if (auto* s = std::get_if<std::string>(&value)) return Json{{"s", *s}};
    Json bytes = Json::array();
    for (unsigned char b : std::get<PrefBlob>(value)) bytes.push_back(b);
    return Json{{"b", std::move(bytes)}};
}

// The stored form does not keep the width of an integer: 5 comes back as an int even if it was
// written as an int64, while 3000000000 comes back as an int64.
std::optional<PrefValue> WebStoragePrefsBackend::ValueOf(const Json& cell) {
    if (!cell.is_object() || cell.size() != 1) return std::nullopt;
    const std::string& kind = cell.begin().key();
    const Json& v = cell.begin().value();
    if (kind == "i") {
        if (auto i = AsInt(v)) return *i;
        if (auto wide = GetInt64(cell, "i")) return *wide;
    } else if (kind == "f") {
        if (v.is_number()) return v.get<float>();
        if (v.is_null()) return 0.f;  // JSON has no NaN
    } else if (kind == "s") {
        if (v.is_string()) return v.get<std::string>();
    } else if (kind == "b" && v.is_array()) {
        PrefBlob bytes;
        for (const Json& b : v) {
            auto n = AsInt(b);
            // One bad element, such as 256 or -1, makes the whole value unreadable; a shortened
            // blob is never returned.
            if (!n || *n < 0 || *n > 255) return std::nullopt;
            bytes.push_back(static_cast<unsigned char>(*n));
        }
        return bytes;
    }
    return std::nullopt;
}

// insert reports true only the first time a kind is added, so a save retried again and again logs
// its refusal once. Apply empties the set after a write that succeeds.
void WebStoragePrefsBackend::Note(Refusal kind, const std::string& text) {
    if (logged_.insert(kind).second) Debug::LogError(text);
}

bool WebStoragePrefsBackend::MoveAside(const std::string& why) {
    // Never under a name already taken.
    const std::string stamp = options_.key + ".broken-" + UtcStamp();
    std::string aside = stamp;
    // Two moves within one second share a stamp, so the second gets the suffix -2, the third -3.
    for (int i = 2;; ++i) {
        std::optional<std::string> taken;
        if (!area_->Get(aside, &taken)) return false;
        if (!taken) break;
        aside = stamp + "-" + std::to_string(i);
    }
    // Copy before removing: when the copy is refused, the original is still under its own key.
    if (!area_->Copy(options_.key, aside)) {
        Note(kUnreadable, fmt::format("Preferences unreadable ({}) and there is no room to keep a copy aside: they are kept "
                                      "as they are and nothing is saved over them",
                                      why));
        return false;
    }
    if (!area_->Remove(options_.key)) return false;
    Debug::LogError(fmt::format("Preferences unreadable ({}): kept as {}, starting a new store", why, aside));
    return true;
}

bool WebStoragePrefsBackend::ReadCurrent(Image* image, std::uint64_t* hash) {
    std::optional<std::string> text;
    // Held until proven usable: every early return of false below leaves the flag set, and each
    // successful path clears it.
    held_ = true;
    if (!area_->Get(options_.key, &text)) {
        Note(kReadFailed, "The browser's storage cannot be read: nothing is saved over it");
        return false;
    }
    *hash = HashOf(text);
    image->clear();
    if (!text) {
        held_ = false;
        return true;
    }
    // This wording is reported when accept turns the text down, since ParseJson does not run then.
    std::string error = "not JSON";
    // Checked without throwing first: the page may be built without exception handling.
    auto j = Json::accept(*text) ? ParseJson(*text, &error) : std::nullopt;
    if (j && !j->is_object()) error = "not a JSON object";
    if (!j || !j->is_object()) {
        if (!MoveAside(error)) return false;
        *hash = kAbsent;
        held_ = false;
        return true;
    }
    for (const auto& [key, cell] : j->items()) (*image)[key] = cell;
    held_ = false;
    return true;
}

std::map<std::string, PrefValue> WebStoragePrefsBackend::LoadAll() {
    std::map<std::string, PrefValue> out;
    base_.clear();
    behind_ = false;
    if (!area_) {
        Note(kNoStorage, "The browser gives this page no storage: progress is kept for this visit only");
        return out;
    }
    // A full store is still read; only writing waits for room.
    writable_ = area_->Set(kProbeKey, "1") && area_->Remove(kProbeKey);
    if (!writable_) Note(kFull, "The browser's storage is full: progress is kept and saved once there is room");
    Image image;
    if (!ReadCurrent(&image, &seenHash_)) return out;  // nothing read: base_ stays empty, so nothing stored is overwritten
    // A cell that cannot be decoded is left out of the result but stays in image, and so in base_.
    for (const auto& [key, cell] : image) {
        if (auto value = ValueOf(cell)) out[key] = std::move(*value);
        else Debug::LogWarning(fmt::format("Preference {} holds a value this build cannot read; kept as it is", key));
    }
    base_ = std::move(image);
    return out;
}

bool WebStoragePrefsBackend::Apply(bool clearFirst, const std::vector<PrefChange>& changes) {
    if (!area_) {
        Note(kNoStorage, "The browser gives this page no storage: progress is kept for this visit only");
        return false;
    }
    Image now;
    std::uint64_t nowHash = 0;
    if (!ReadCurrent(&now, &nowHash)) return false;
    // Taken before anything is written, because seenHash_ is replaced after the write and the
    // difference would be lost.
    const bool elsewhere = nowHash != seenHash_;

    // Three-way, key by key: what this tab saw (base_), what is stored now, what this tab writes.
    Image next = clearFirst ? Image{} : now;
    std::vector<std::string> clashes;
    for (const PrefChange& c : changes) {
        // A change without a value is a deletion, which gives a null wrote below.
        const std::optional<Json> mine = c.value ? std::optional<Json>(Cell(*c.value)) : std::nullopt;
        const Json* wrote = mine ? &*mine : nullptr;
        const Json* seen = Find(base_, c.key);
        const Json* stored = Find(now, c.key);
        if (!clearFirst) {
            // Say this tab saw 3 and the store now holds 5. Writing 3 again changes nothing here,
            // so 5 stays. Writing 4 is a clash. Had the store held 4 already, writing 4 would
            // pass.
            if (Same(wrote, seen)) continue;  // unchanged here: whatever is stored stays
            if (!Same(stored, seen) && !Same(stored, wrote)) {
                clashes.push_back(c.key);
                continue;
            }
        }
        if (mine) next[c.key] = *mine;
        else next.erase(c.key);
    }
    if (!clashes.empty()) {
        Note(kConflict, fmt::format("Another tab of the game changed {} since this one read it: nothing saved here",
                                    fmt::join(clashes, ", ")));
        // base_ and seenHash_ are still the old ones at this point, so the same batch clashes
        // again until the key is read anew or the stored value changes.
        if (options_.onStale) options_.onStale();
        return false;
    }

    // Nothing of this tab's differs from what is stored: leave the stored text exactly as it is.
    if (!clearFirst && next == now) return true;
    std::optional<std::string> text;
    // An empty store is saved by removing the key, not as an empty object, so text stays nullopt
    // and hashes to kAbsent.
    if (!next.empty()) {
        Json j = Json::object();
        for (const auto& [key, cell] : next) j[key] = cell;
        text = DumpJson(j);
    }
    if (!(text ? area_->Set(options_.key, *text) : area_->Remove(options_.key))) {
        // Neither base_ nor seenHash_ has moved yet, so the same changes can be applied again
        // later with the same outcome of the merge.
        writable_ = false;
        Note(kFull, "The browser's storage is full: progress is kept and saved once there is room");
        return false;
    }
    // Without this, ChangedElsewhere would take this tab's own write for another tab's.
    seenHash_ = HashOf(text);
    if (clearFirst) {
        base_.clear();
        behind_ = false;
    } else if (elsewhere) {
        // seenHash_ now covers the other tab's merged keys too, so the hash alone would no longer
        // show that the game has not read them.
        behind_ = true;
    }
    // Only the keys of this batch count as seen. Keys merged in from another tab keep their old
    // base_ value, so a later write to one of them with a different value is still caught as a
    // clash.
    for (const PrefChange& c : changes) {
        if (c.value) base_[c.key] = Cell(*c.value);
        else base_.erase(c.key);
    }
    writable_ = true;
    if (!logged_.empty()) {
        logged_.clear();
        Debug::Log("Preferences are saved to the browser's storage again");
    }
    return true;
}

// Refreshes one key only. seenHash_ and behind_ stay as they are, so changes to other keys are
// still reported. True with *value empty means the key is not stored; on false *value is
// untouched.
bool WebStoragePrefsBackend::Reread(const std::string& key, std::optional<PrefValue>* value) {
    if (!area_) return false;
    Image now;
    std::uint64_t hash = 0;
    if (!ReadCurrent(&now, &hash)) return false;
    const Json* stored = Find(now, key);
    if (stored && !ValueOf(*stored)) return false;  // a form this build cannot read: left as it is
    // This tab has now seen the key as stored, so its next write of it merges cleanly.
    if (stored) base_[key] = *stored;
    else base_.erase(key);
    *value = stored ? ValueOf(*stored) : std::nullopt;
    return true;
}

bool WebStoragePrefsBackend::ChangedElsewhere() {
    if (!area_) return false;
    if (behind_) return true;
    std::optional<std::string> text;
    // A failed read counts as no change.
    return area_->Get(options_.key, &text) && HashOf(text) != seenHash_;
}
