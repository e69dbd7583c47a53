/*
 * Masks identifiers in JSON by walking the whole tree and building a copy. A text is masked either
 * because a name above it is secret or because of its own prefix. The text variant parses, masks
 * and writes the result back out.
 */
#include "platform/engine/SecretMask.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: std::tolower is undefined for negative char values other than
    // EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool LooksLikeAdUnitId(const std::string& text) { return text.rfind("ca-app-pub-", 0) == 0; }

// Depth is bounded: every Json here came through ParseJson or from our own code.
Json Masked(const Json& j, bool secret) {
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        return secret || LooksLikeAdUnitId(text) ? Json(MaskAdUnitId(text)) : j;
    }
    if (j.is_array()) {
        Json out = Json::array();
        for (const Json& e : j) out.push_back(Masked(e, secret));
        return out;
    }
    if (j.is_object()) {
        Json out = Json::object();
        // Once a name is secret, everything nested under it is too: {"keys": {"a":
        // "abcdefghijklmnop"}} keeps only "abcd" and an ellipsis.
        for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = Masked(*it, secret || IsSecretName(it.key()));
        return out;
    }
    return j;
}
}  // namespace

bool IsSecretName(std::string_view name) {
    const std::string n = Lower(name);
    auto has = [&](std::string_view part) { return n.find(part) != std::string::npos; };
    auto endsWith = [&](std::string_view tail) {
        // The size test comes first because the unsigned subtraction would wrap for a name shorter
        // than the tail.
        return n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
    };
    return has("unit_id") || has("unit_name") || has("access_code") || has("secret") || has("token") ||
           has("password") || endsWith("key") || endsWith("keys");
}

Json MaskSecrets(const Json& j) { return Masked(j, false); }

std::string MaskSecretsInJsonText(std::string_view text) {
    if (text.empty()) return {};
    auto json = ParseJson(text);
    if (!json) return fmt::format("({} bytes, not JSON)", text.size());
    return DumpJson(MaskSecrets(*json));
}
