/*
 * Pins down the random helper: which ends a range can return, what reversed or equal bounds do,
 * and that a seed fixes the sequence. The generator's state is global, so each test seeds it first
 * and gets repeatable draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/engine/Random.h"

TEST(Random, IntRangeExcludesUpperEnd) {
    struct Case {
        int a, b;
        std::set<int> expected;
    };
    const Case cases[] = {
        {0, 3, {0, 1, 2}},
        {-2, 2, {-2, -1, 0, 1}},
        {5, 5, {5}},
        {3, 0, {1, 2, 3}},  // reversed: (b, a]
        {7, 8, {7}},
    };
    Random::InitState(1234);
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most four possible values, 2000 draws practically surely show each one, so
        // comparing sets catches both missing and forbidden values.
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.a, c.b));
        EXPECT_EQ(seen, c.expected) << "Range(" << c.a << ", " << c.b << ")";
    }
}

TEST(Random, IntRangeHandlesTheWholeIntSpan) {
    Random::InitState(7);
    // The span is 4294967295, more than an int can hold. In both orders the second argument is the
    // excluded end.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_NE(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX);
        EXPECT_NE(Random::Range(INT32_MAX, INT32_MIN), INT32_MIN);
    }
}

TEST(Random, FloatRangeReachesBothEnds) {
    // An interval one float step wide: every draw rounds to one end or the other, so both must show.
    const float lo = 1.f, hi = std::nextafter(1.f, 2.f);
    Random::InitState(99);
    std::set<float> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(lo, hi));
    EXPECT_EQ(seen, (std::set<float>{lo, hi}));
}

TEST(Random, FloatRangeStaysInsideInEitherOrder) {
    Random::InitState(5);
    for (int i = 0; i < 5000; ++i) {
        const float up = Random::Range(-0.5f, 2.f);
        EXPECT_GE(up, -0.5f);
        EXPECT_LE(up, 2.f);
        const float down = Random::Range(2.f, -0.5f);
        EXPECT_GE(down, -0.5f);
        EXPECT_LE(down, 2.f);
        const float v = Random::value();
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
    }
    EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
}

TEST(Random, SameSeedReplaysTheSameDraws) {
    auto draw = [] {
        std::vector<float> out;
        // Alternates int draws (even i) and float draws (odd i), so the replay covers both
        // overloads in one sequence.
        for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Random::Range(0.f, 10.f) : float(Random::Range(0, 1000)));
        return out;
    };
    Random::InitState(2024);
    const auto first = draw();
    Random::InitState(2024);
    EXPECT_EQ(draw(), first);
    Random::InitState(2025);
    EXPECT_NE(draw(), first);
}
