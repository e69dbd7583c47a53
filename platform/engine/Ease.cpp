/*
 * Converts between easing curves and their authored names. Both directions share one table indexed
 * by the enum value: Parse() scans it, Name() indexes it.
 */
#include "platform/engine/Ease.h"

#include <array>
#include <cctype>

namespace {
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
// Checks the count only. Reordering the enum without the table would still compile and give curves
// the wrong names.
static_assert(kNames.size() == static_cast<size_t>(Ease::InOutBounce) + 1);

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::optional<Ease> EaseCurve::Parse(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseCurve::Name(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    // A value outside the enum reads as Linear, in line with Evaluate(), which returns t for it.
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}
