#pragma once
// Publisher identifiers (ad unit ids) stay out of the log: a line that names one shows its first
// four characters only.
#include <string>
#include <string_view>

inline std::string MaskAdUnitId(std::string_view id) {
    if (id.empty()) return {};
    return std::string(id.substr(0, 4)) + "\u2026";
}

// Event parameters whose values are publisher identifiers.
inline bool IsAdUnitParameter(std::string_view name) { return name == "ad_unit_name"; }
