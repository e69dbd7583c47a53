/*
 * Keeps one table of settings, which the typed getters read through Lookup. Load builds a new
 * table in a local value, shipped file first and overrides laid over it by Apply, and installs it
 * only when every check has passed. Override() sends a single value through the same Apply,
 * straight into the live table. A read or query made before any load triggers LoadDefault. Errors
 * travel as message texts, with an empty text meaning success.
 */
#include "platform/engine/Settings.h"

#include <cstdlib>
#include <set>

#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"

namespace {
struct SettingsState {
    bool loaded = false;
    Json values = Json::object();
    // The transparent comparison lets contains() take a string_view without building a string.
    std::set<std::string, std::less<>> overridden;
};
SettingsState& State() {
    static SettingsState s;
    return s;
}

// Used for messages: it names the kind and leaves the value itself out, since that may be a
// secret.
const char* KindName(const Json& v) {
    if (v.is_boolean()) return "a boolean";
    if (v.is_number_integer()) return AsInt(v) ? "an integer" : "an integer beyond the int range";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_null()) return "null";
    if (v.is_array()) return "an array";
    return "an object";
}

// Whether value may replace shipped: same kind, and a whole number may stand for a fractional one.
bool SameKind(const Json& shipped, const Json& value) {
    if (shipped.is_boolean()) return value.is_boolean();
    if (shipped.is_string()) return value.is_string();
    // A setting shipped as 1.5 accepts 2, while one shipped as 2 needs a value that AsInt can give
    // as an int.
    if (shipped.is_number_float()) return value.is_number();
    if (shipped.is_number_integer()) return AsInt(value).has_value();
    return false;
}

// Touches out only on success, so the caller's object stays as it was when a message comes back.
std::string ReadObject(const std::filesystem::path& file, Json& out) {
    auto text = ReadTextFile(file);
    if (!text) return fmt::format("cannot read settings file {}", file.string());
    std::string error;
    auto json = ParseJson(*text, &error);
    if (!json) return fmt::format("settings file {} is not valid JSON: {}", file.string(), error);
    if (!json->is_object()) return fmt::format("settings file {} must hold one JSON object", file.string());
    out = std::move(*json);
    return {};
}

std::string Apply(Json& values, std::string_view key, const Json& value, std::string_view source) {
    Json* shipped = nullptr;
    auto it = values.find(key);
    if (it != values.end()) shipped = &*it;
    if (!shipped) return fmt::format("{}: unknown setting \"{}\"", source, key);
    if (!SameKind(*shipped, value))
        return fmt::format("{}: setting \"{}\" must be {}, not {}", source, key, KindName(*shipped), KindName(value));
    // Keep a fractional setting fractional so its kind never drifts.
    if (shipped->is_number_float()) *shipped = value.get<double>();
    else *shipped = value;
    return {};
}

// The pointer leads into the live table and is valid only until the next Load replaces it; the
// getters copy the value out at once. Null means the error is already logged.
const Json* Lookup(std::string_view key) {
    SettingsState& s = State();
    if (!s.loaded) {
        std::string error = Settings::LoadDefault();
        if (!error.empty()) Debug::LogError(error);
    }
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        Debug::LogError(fmt::format("Unknown setting \"{}\"", key));
        return nullptr;
    }
    return &*it;
}

void WrongKind(std::string_view key, const char* wanted) {
    Debug::LogError(fmt::format("Setting \"{}\" is not {}", key, wanted));
}
}  // namespace

std::filesystem::path Settings::ShippedPath() { return AssetPath("settings/build_settings.json"); }

std::string Settings::Load(const std::filesystem::path& shipped, const std::optional<std::filesystem::path>& overrides) {
    SettingsState& s = State();
    // Set before anything is read, so a failed load is not repeated at each lookup. The table then
    // stays as it was, which is empty if no load has succeeded yet.
    s.loaded = true;
    Json base;
    if (std::string e = ReadObject(shipped, base); !e.empty()) return e;
    for (auto it = base.begin(); it != base.end(); ++it) {
        // Only flat values may be shipped, because SameKind has no rule that would let an override
        // replace null, an array or an object.
        if (!it->is_string() && !it->is_boolean() && !it->is_number())
            return fmt::format("settings file {}: setting \"{}\" must be a text, number or boolean", shipped.string(),
                               it.key());
    }
    Json extra = Json::object();
    if (overrides) {
        if (std::string e = ReadObject(*overrides, extra); !e.empty()) return e;
        const std::string source = overrides->string();
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            // Works on the local base, so an error at the third key does not leave the first two
            // in force.
            if (std::string e = Apply(base, it.key(), *it, source); !e.empty()) return e;
        }
    }
    // From here nothing is refused any more. Table and overridden keys change together, and what
    // earlier Override() calls set is dropped.
    s.values = std::move(base);
    s.overridden.clear();
    for (auto it = extra.begin(); it != extra.end(); ++it) s.overridden.insert(it.key());
    return {};
}

std::string Settings::LoadDefault(const std::optional<std::filesystem::path>& overrideFile) {
    std::optional<std::filesystem::path> overrides = overrideFile;
    if (!overrides) {
        const char* env = std::getenv("COURTSIDE_SETTINGS");
        // A variable that is set but empty counts as not set.
        if (env && *env) overrides = std::filesystem::path(env);
    }
    return Load(ShippedPath(), overrides);
}

std::string Settings::Override(std::string_view key, const Json& value) {
    // Must come first: a first load after this call would replace the table and lose the value.
    if (!State().loaded) LoadDefault();
    std::string error = Apply(State().values, key, value, "setting override");
    if (error.empty()) State().overridden.emplace(key);
    return error;
}

bool Settings::IsOverridden(std::string_view key) {
    if (!State().loaded) LoadDefault();
    return State().overridden.contains(key);
}

bool Settings::Has(std::string_view key) {
    if (!State().loaded) LoadDefault();
    return State().values.contains(key);
}

std::string Settings::GetString(std::string_view key) {
    const Json* v = Lookup(key);
    if (!v) return {};
    if (!v->is_string()) {
        WrongKind(key, "a text");
        return {};
    }
    return v->get<std::string>();
}

int Settings::GetInt(std::string_view key) {
    const Json* v = Lookup(key);
    if (!v) return 0;
    const std::optional<int> n = AsInt(*v);
    if (!n) {
        WrongKind(key, "an integer that fits an int");
        return 0;
    }
    return *n;
}

float Settings::GetFloat(std::string_view key) {
    const Json* v = Lookup(key);
    if (!v) return 0.f;
    // Whole numbers pass too, so a value written as 2 is read as 2.0.
    if (!v->is_number()) {
        WrongKind(key, "a number");
        return 0.f;
    }
    return v->get<float>();
}

bool Settings::GetBool(std::string_view key) {
    const Json* v = Lookup(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        WrongKind(key, "a boolean");
        return false;
    }
    return v->get<bool>();
}
