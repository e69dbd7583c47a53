/*
 * Defines the set of curves and computes them inline. Evaluate() settles both ends first, then
 * switches on the curve, working with t and its mirror u = 1 - t. The InOut forms join two
 * half-size pieces at t = 0.5, and the three bounce curves share one helper.
 */
#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress. Every curve
// starts at 0 and ends at 1; the back and elastic ones overshoot in between.
#include <cmath>
#include <optional>
#include <string_view>

// The values run from 0 without gaps and index the name table in Ease.cpp, so a new curve needs
// its name at the same position there.
enum class Ease : unsigned char {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

namespace EaseCurve {
namespace detail {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1, because n equals d * d. At t = 1/d the first gives 1 and
// the second gives 0.25 + 0.75.
inline float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace detail

// Inlined into the tween step's loop.
[[gnu::always_inline]] inline float Evaluate(Ease ease, float t) {
    using namespace detail;
    // The ends are returned exactly because some formulas miss them: InExpo would give 2^-10 at t
    // = 0. The clamp also keeps the Circ square roots from getting a negative argument.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - u * u;
        // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875. The factor
        // makes both halves reach 0.5 in the middle, hence 4, 8 and 16 for the higher powers.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - u * u * u;
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - u * u * u * u;
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - u * u * u * u * u;
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - u * u);
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - 4 * u * u) + 1) / 2;
        // Dips below 0 before rising: at t = 0.5 it is about -0.088. A larger kBack deepens the
        // dip.
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: return 1 + u * u * (-(kBack + 1) * u + kBack);
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                            : (4 * u * u * ((c + 1) * -2 * u + c)) / 2 + 1;
        }
        case Ease::InElastic:
            // A sine with a period of 0.3 in t under a growing exponential. The 10.75 offset puts
            // the sine at -1 when t = 1, so the curve arrives at 1.
            return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            constexpr float c = 2 * kPi / 4.5f;
            // At t = 0.5 the sine's argument is -1.125 * c, a quarter turn back, so both halves
            // give 0.5 and join without a jump.
            return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
        case Ease::InBounce: return 1 - OutBounce(u);
        case Ease::OutBounce: return OutBounce(t);
        // Each half stretches its part of t to the full range: 0.25 and 0.75 both call
        // OutBounce(0.5), giving about 0.117 and 0.883.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

// Names as authored in scenes and data: "Linear", "InOutQuart", "OutBack", … (case-insensitive).
std::optional<Ease> Parse(std::string_view name);
std::string_view Name(Ease ease);
}  // namespace EaseCurve
