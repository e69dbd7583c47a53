#pragma once
// Ad unit identifiers are the publisher's and stay out of the log: a line that names one shows its
// first four characters only.
#include <string>

inline std::string MaskAdUnitId(const std::string& id) {
    if (id.empty()) return {};
    return id.substr(0, 4) + "\u2026";
}
