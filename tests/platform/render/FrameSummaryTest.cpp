#include <gtest/gtest.h>

#include "platform/render/FrameSummary.h"

namespace {
constexpr double ms = 1e-3;

TEST(FrameSummary, MedianPercentileMaxAndHitchTime) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        double median, p99, max, hitchPerSecond;
    };
    std::vector<double> hundred(100, 10 * ms);
    hundred[37] = 50 * ms;  // one frame in a hundred: p99 still the steady frame
    std::vector<double> twoSlow = hundred;
    twoSlow[80] = 40 * ms;  // a second slow one moves p99 onto it
    const Case cases[] = {
        {"empty", {}, 0, 0, 0, 0},
        {"odd count", {30 * ms, 10 * ms, 20 * ms}, 20 * ms, 30 * ms, 30 * ms, (30 - 1000.0 / 60) / 60},
        {"even count", {10 * ms, 20 * ms, 30 * ms, 40 * ms}, 25 * ms, 40 * ms, 40 * ms,
         (30 + 40 - 2000.0 / 60) / 100},
        {"one slow in a hundred", hundred, 10 * ms, 10 * ms, 50 * ms, (50 - 1000.0 / 60) / 1040},
        {"two slow in a hundred", twoSlow, 10 * ms, 40 * ms, 50 * ms, (50 + 40 - 2000.0 / 60) / 1070},
        // The hitch line is one and a half target frames (25 ms): only the 26 ms frame counts.
        {"either side of the hitch line", {24 * ms, 26 * ms}, 25 * ms, 26 * ms, 26 * ms, (26 - 1000.0 / 60) / 50},
    };
    for (const Case& c : cases) {
        const FrameSummary s = FrameSummary::Of(c.frames);
        EXPECT_EQ(s.count, c.frames.size()) << c.what;
        EXPECT_NEAR(s.median, c.median, 1e-9) << c.what;
        EXPECT_NEAR(s.p99, c.p99, 1e-9) << c.what;
        EXPECT_NEAR(s.max, c.max, 1e-9) << c.what;
        EXPECT_NEAR(s.hitchPerSecond, c.hitchPerSecond, 1e-9) << c.what;
    }
}
}  // namespace
