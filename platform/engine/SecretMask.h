#pragma once
// Publisher identifiers and keys (ad unit ids, SDK keys, access codes) stay out of the log: a line
// that names one shows at most its first four characters.
#include <string>
#include <string_view>

#include "platform/engine/Json.h"

// The first four characters of a long identifier, nothing of a short one (four characters of a
// six-digit code would give most of it away).
inline std::string MaskAdUnitId(std::string_view id) {
    if (id.empty()) return {};
    if (id.size() < 12) return "\u2026";
    return std::string(id.substr(0, 4)) + "\u2026";
}

// Event parameters whose values are publisher identifiers.
inline bool IsAdUnitParameter(std::string_view name) { return name == "ad_unit_name"; }

// Names of settings or remote values that hold an identifier or a key (any case): "*unit_id*",
// "*unit_name*", "*access_code*", "*secret*", "*token*", "*password*", "*key", "*keys".
bool IsSecretName(std::string_view name);

// A copy of `j` in which every text under a secret name, and every text shaped like an ad unit
// id wherever it is, is masked.
Json MaskSecrets(const Json& j);
// The same for JSON text, written compact; text that is not JSON is shown only by its size.
std::string MaskSecretsInJsonText(std::string_view text);
