/*
 * Turns the preference store into a marked, versioned JSON text and back, and carries that text to
 * and from disk. Exporting passes the entries of PlayerPrefs through Write. Importing has Read
 * check the complete text before the store is touched, then replaces the store and saves, putting
 * a snapshot back in memory if the save is refused. Functions that return a plain string give the
 * reason for a failure, and an empty string means success.
 */
#include "profile/ProgressFile.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/engine/Json.h"
#include "platform/engine/PlayerPrefs.h"
#include "profile/RecordJson.h"
#include "profile/UserData.h"
#include "profile/UserDataService.h"

namespace progressfile {
namespace {
constexpr char kHex[] = "0123456789abcdef";

// Always two digits per byte, high half first, so 10 becomes "0a"; FromHex relies on that fixed
// width to cut the text into pairs.
std::string ToHex(const PrefBlob& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// An empty text is valid and gives an empty blob; an odd length cannot be whole bytes and is
// refused.
std::optional<PrefBlob> FromHex(std::string_view text) {
    if (text.size() % 2) return std::nullopt;
    PrefBlob out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // Both digits must be consumed: for "4g" from_chars reads 4 without an error and stops at
        // the g, which only the end check notices.
        if (ec != std::errc() || end != text.data() + i + 2) return std::nullopt;
        out.push_back(static_cast<unsigned char>(value));
    }
    return out;
}

// The member name keeps the exact type, so an int64 holding 5 is still an int64 after a round
// trip. The last branch takes what the others left; std::get would throw for a type it does not
// expect.
Json ValueJson(const PrefValue& value) {
    Json j = Json::object();
    if (auto* i = std::get_if<int>(&value)) j["int"] = *i;
    else if (auto* f = std::get_if<float>(&value)) j["float"] = *f;
    else if (auto* s = std::get_if<std::string>(&value)) j["string"] = *s;
    else if (auto* b = std::get_if<PrefBlob>(&value)) j["bytes"] = ToHex(*b);
    else j["int64"] = std::to_string(std::get<std::int64_t>(value));
    return j;
}

// One stored value: an object with exactly one member naming its type.
std::optional<PrefValue> ReadValue(const Json& j, std::string* why) {
    // Each reason is worded to follow the key, as Read puts it together: the value of "K" is not a
    // number.
    if (!j.is_object() || j.size() != 1) {
        *why = "is not an object with one typed value";
        return std::nullopt;
    }
    const std::string& type = j.begin().key();
    const Json& v = j.begin().value();
    if (type == "int") {
        if (auto i = AsInt(v)) return PrefValue(*i);
        *why = "is not a whole number that fits an int";
    } else if (type == "float") {
        // Whole numbers are accepted too, so 3 reads as 3.0.
        if (v.is_number()) return PrefValue(v.get<float>());
        *why = "is not a number";
    } else if (type == "string") {
        if (v.is_string()) return PrefValue(v.get<std::string>());
        *why = "is not a text";
    } else if (type == "bytes") {
        if (v.is_string())
            if (auto b = FromHex(v.get_ref<const std::string&>())) return PrefValue(std::move(*b));
        *why = "is not hex text";
    } else if (type == "int64") {
        std::int64_t n = 0;
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
            // The whole text has to be the number: "12a" stops early and twenty nines are out of
            // range. A leading minus is read, a leading plus or space is not.
            if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return PrefValue(n);
        }
        *why = "is not a whole number as text";
    } else {
        *why = "has an unknown type \"" + type + "\"";
    }
    return std::nullopt;
}
}  // namespace

// Writes whatever it is given, even without a profile, which Read would refuse; ExportText checks
// for that beforehand.
std::string Write(const Entries& entries) {
    Json prefs = Json::object();
    for (const auto& [key, value] : entries) prefs[key] = ValueJson(value);
    Json out = Json::object();
    out["format"] = std::string(kFormat);
    out["version"] = kVersion;
    out["prefs"] = std::move(prefs);
    return DumpJson(out) + "\n";
}

std::optional<Entries> Read(std::string_view text, std::string* error) {
    // Gives every refusal the same opening words and returns the empty result, so each check below
    // can leave in one statement; error may be null.
    auto fail = [&](std::string why) -> std::optional<Entries> {
        if (error) *error = "not a progress file: " + why;
        return std::nullopt;
    };
    std::string why;
    std::optional<Json> j = ParseJson(text, &why);
    if (!j) return fail("not valid JSON (" + why + ")");
    if (!j->is_object()) return fail("not a JSON object");
    // The marker is checked before the version, so some other JSON file is reported as lacking the
    // marker and not as a wrong version.
    if (GetString(*j, "format") != kFormat) return fail("no \"format\": \"" + std::string(kFormat) + "\" marker");
    const std::optional<int> version = GetInt(*j, "version");
    if (!version) return fail("no whole-number \"version\"");
    // Only an exact match passes; both older and newer versions are refused.
    if (*version != kVersion)
        return fail("version " + std::to_string(*version) + " (this game reads version " + std::to_string(kVersion) + ")");
    const Json* prefs = FindMember(*j, "prefs");
    if (!prefs || !prefs->is_object()) return fail("no \"prefs\" object");
    for (const auto& [name, _] : j->items())
        if (name != "format" && name != "version" && name != "prefs") return fail("unknown member \"" + name + "\"");

    Entries entries;
    for (const auto& [key, v] : prefs->items()) {
        if (key.empty()) return fail("an empty key");
        std::optional<PrefValue> value = ReadValue(v, &why);
        if (!value) return fail("the value of \"" + key + "\" " + why);
        entries.emplace(key, std::move(*value));
    }
    // The profile has to be present, be a text and parse as UserData. The parsed record is thrown
    // away: this is only a check, and the entry itself is passed on with its text unchanged.
    const std::string& profileKey = UserDataService::USER_DATA_PREF;
    auto profile = entries.find(profileKey);
    if (profile == entries.end()) return fail("it holds no profile (" + profileKey + ")");
    const auto* profileText = std::get_if<std::string>(&profile->second);
    if (!profileText) return fail("its profile (" + profileKey + ") is not a text");
    if (!recordjson::FromText<UserData>(*profileText, &why)) return fail("its profile does not read: " + why);
    return entries;
}

std::optional<std::string> ExportText(std::string* error) {
    if (!PlayerPrefs::HasKey(UserDataService::USER_DATA_PREF)) {
        if (error) *error = "no progress to export yet: play a game first";
        return std::nullopt;
    }
    return Write(PlayerPrefs::Entries());
}

std::string ImportText(std::string_view text) {
    std::string error;
    std::optional<Entries> entries = Read(text, &error);
    if (!entries) return error;
    // Has to be taken before DeleteAll, as it is the only way back if the save is refused.
    const Entries before = PlayerPrefs::Entries();
    // Clearing first makes this a replacement, not a merge: if the store has A and B and the file
    // only A, B is gone afterwards.
    PlayerPrefs::DeleteAll();
    for (auto& [key, value] : *entries) PlayerPrefs::SetValue(key, std::move(value));
    if (PlayerPrefs::Save()) return {};
    // The store refused the batch, so disk holds the old progress; memory goes back to it too.
    PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : before) PlayerPrefs::SetValue(key, value);
    return "the progress could not be stored (the data folder is not writable now); nothing changed";
}

std::string ExportTo(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = ExportText(&error);
    if (!text) return error;
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    std::filesystem::path temp = file;
    // Appended to the full name, so progress.json is written as progress.json.part in the same
    // folder, where a rename does not have to cross file systems.
    temp += ".part";
    {
        // Binary mode keeps line ends as they are on every platform. The inner scope closes the
        // stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The flush brings out errors of buffered writes, such as a full disk, while the old
        // target is still in place.
        if (!(out << *text) || !out.flush()) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return "cannot write " + file.string();
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Reusing ec is fine because the message does not include it; this overload also reports
        // through ec instead of throwing.
        std::filesystem::remove(temp, ec);
        return "cannot write " + file.string();
    }
    return {};
}

Transfer& Transfer::Get() {
    // Built on the first call and shared from then on. Both functions start empty, so Offered is
    // false until both are set.
    static Transfer transfer;
    return transfer;
}

std::string ImportFrom(const std::filesystem::path& file) {
    // Real progress is a few kilobytes; a huge file is something else, refused before it is read.
    constexpr std::uintmax_t kMaxBytes = 4 << 20;
    std::error_code ec;
    // A size that cannot be determined is not an error yet; opening the file below decides. The
    // limit itself, 4194304 bytes, still passes.
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxBytes)
        return file.string() + ": not a progress file: larger than 4 MB";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read " + file.string();
    std::ostringstream text;
    // An empty file leaves text empty, and ImportText then refuses it as invalid JSON.
    text << in.rdbuf();
    if (in.bad()) return "cannot read " + file.string();
    std::string error = ImportText(text.str());
    // The path is put only before a real reason, since the result must stay empty on success.
    return error.empty() ? error : file.string() + ": " + error;
}
}  // namespace progressfile
