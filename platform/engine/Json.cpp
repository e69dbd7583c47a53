/*
 * Turns text into Json and reads typed members back out, reporting failure through empty results.
 * Text passes a linear scan for NUL bytes and nesting depth before the parser sees it, and parser
 * exceptions are caught at that same point. The typed getters look a member up through FindMember
 * and then test its stored type before converting, so absent and mistyped members look the same to
 * the caller.
 */
#include "platform/engine/Json.h"

#include <limits>

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds just A to Z, so bytes of multi-byte UTF-8 characters must match exactly: "ID"
        // equals "id", but an accented capital differs from its small form.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

namespace {
// Checks on the raw text, before the parser builds anything: the parser takes a NUL for the end of
// the text, and everything after the parse walks the value recursively.
std::string CheckRawText(std::string_view text) {
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        return "NUL byte at offset " + std::to_string(nul);
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string and brackets
            // after it are still not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth 512 passes and the 513th open bracket is refused. Mismatched brackets are not
            // detected here; the parser rejects those.
            if (++depth > kMaxJsonDepth) return "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}
}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    if (std::string why = CheckRawText(text); !why.empty()) {
        if (error) *error = std::move(why);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// The result points into j, so it is valid just as long as j lives and its members are not moved.
// When several names differ only in case, the first in insertion order wins.
const Json* FindMember(const Json& j, std::string_view name, bool caseInsensitive) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(name);
    if (it != j.end()) return &*it;
    if (!caseInsensitive) return nullptr;
    for (auto m = j.begin(); m != j.end(); ++m) {
        if (EqualsIgnoreCase(m.key(), name)) return &*m;
    }
    return nullptr;
}

std::optional<std::string> GetString(const Json& j, std::string_view name, bool ci) {
    const Json* m = FindMember(j, name, ci);
    if (!m || !m->is_string()) return std::nullopt;
    return m->get_ref<const std::string&>();
}

namespace {
std::optional<int64_t> AsInt64(const Json& v) {
    // is_number_integer is also true for unsigned values, so those are excluded here and
    // range-checked below: 9223372036854775808 would turn negative in the cast. A float such as
    // 3.0 is neither kind and gives nullopt.
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<int64_t>();
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    return std::nullopt;
}
}  // namespace

std::optional<int> AsInt(const Json& v) {
    auto n = AsInt64(v);
    // 3000000000 passes AsInt64 but exceeds a 32-bit int, so it gives nullopt rather than a
    // wrapped value.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<int64_t> GetInt64(const Json& j, std::string_view name, bool ci) {
    const Json* m = FindMember(j, name, ci);
    if (!m) return std::nullopt;
    return AsInt64(*m);
}

std::optional<int> GetInt(const Json& j, std::string_view name, bool ci) {
    const Json* m = FindMember(j, name, ci);
    if (!m) return std::nullopt;
    return AsInt(*m);
}

std::optional<double> GetDouble(const Json& j, std::string_view name, bool ci) {
    const Json* m = FindMember(j, name, ci);
    if (!m || !m->is_number()) return std::nullopt;
    return m->get<double>();
}

std::optional<float> GetFloat(const Json& j, std::string_view name, bool ci) {
    auto v = GetDouble(j, name, ci);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<bool> GetBool(const Json& j, std::string_view name, bool ci) {
    const Json* m = FindMember(j, name, ci);
    if (!m || !m->is_boolean()) return std::nullopt;
    return m->get<bool>();
}

std::string DumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
