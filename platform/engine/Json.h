#pragma once
// JSON for records and outside input. Json keeps members in insertion order, so a record written
// member by member dumps in declaration order, and finds a member by name in constant time. Nothing
// here throws: bad text gives nullopt with an error text, a missing or mistyped member gives nullopt.
#include <nlohmann/json.hpp>

#include "platform/engine/JsonObjectMap.h"

#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::basic_json<JsonObjectMap>;

// Deeper than this a text is refused before it is parsed: copying, comparing and writing a value
// recurse once per level, and a hostile answer nested tens of thousands deep would overflow the stack.
inline constexpr int kMaxJsonDepth = 512;

// The one way outside text becomes Json. The whole text must be one JSON value (white space
// around it allowed; anything else after it, a NUL byte included, makes it invalid) nesting at
// most kMaxJsonDepth arrays and objects.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Member of an object by name; nullptr when absent or when j is not an object. With
// caseInsensitive an exact match still wins over a match that differs only in case.
const Json* FindMember(const Json& j, std::string_view name, bool caseInsensitive = false);
// Names equal but for the case of ASCII letters: how the case-insensitive lookups compare.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The value as an int: whole numbers only, and only when they fit.
std::optional<int> AsInt(const Json& v);

std::optional<std::string> GetString(const Json& j, std::string_view name, bool caseInsensitive = false);
// Whole numbers only, and only when they fit an int.
std::optional<int> GetInt(const Json& j, std::string_view name, bool caseInsensitive = false);
std::optional<int64_t> GetInt64(const Json& j, std::string_view name, bool caseInsensitive = false);
// Any number.
std::optional<float> GetFloat(const Json& j, std::string_view name, bool caseInsensitive = false);
std::optional<double> GetDouble(const Json& j, std::string_view name, bool caseInsensitive = false);
std::optional<bool> GetBool(const Json& j, std::string_view name, bool caseInsensitive = false);

// Compact text. Invalid UTF-8 inside strings is replaced rather than thrown on.
std::string DumpJson(const Json& j);
