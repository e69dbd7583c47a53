/*
 * Draws integers and floats from one process-wide Mersenne Twister, created on first use from
 * random_device. Every draw advances the same sequence, so replaying a seed also needs the same
 * calls in the same order.
 */
#include "platform/engine/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

// Unbiased draw in [0, span) by rejection: span is at most 2^32.
uint64_t Below(uint64_t span) {
    // Draws above the largest multiple of span are retried. For span 6 the limit is 4294967292, so
    // the top 4 values are rejected. Span must not be 0; Range returns early when its ends are
    // equal.
    const uint64_t range = uint64_t{1} << 32;
    const uint64_t limit = range - range % span;
    uint64_t r;
    do {
        r = Generator()();
    } while (r >= limit);
    return r % span;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

uint32_t Random::NextUInt() { return static_cast<uint32_t>(Generator()()); }

int Random::Range(int a, int b) {
    if (a == b) return a;
    if (a < b) {
        // Widened first, because the distance between two ints can reach 4294967295, which
        // overflows int.
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(a + static_cast<int64_t>(Below(span)));
    }
    // Range(5, 2) has span 3, so offsets 0 to 2 give 5, 4 or 3.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(a - static_cast<int64_t>(Below(span)));
}

float Random::value() {
    // Dividing by 2^32 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Random::Range(float a, float b) {
    const double t = static_cast<double>(Generator()()) / 4294967295.0;
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    const double v = lo + (hi - lo) * t;
    // Rounding to float must not step outside the interval.
    float out = static_cast<float>(v);
    if (out < static_cast<float>(lo)) out = static_cast<float>(lo);
    if (out > static_cast<float>(hi)) out = static_cast<float>(hi);
    return out;
}
