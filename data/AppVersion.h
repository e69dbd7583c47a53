#pragma once
// A dotted application version of two to four non-negative integers (major.minor[.build[.revision]]),
// compared component by component; a missing component ranks below any present one (1.0 < 1.0.0).
#include <array>
#include <compare>
#include <optional>
#include <string_view>

struct AppVersion {
    std::array<int, 4> parts{-1, -1, -1, -1};

    static std::optional<AppVersion> Parse(std::string_view text);
    auto operator<=>(const AppVersion&) const = default;
};
