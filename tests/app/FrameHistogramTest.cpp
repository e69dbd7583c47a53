// The run's frame figures come from a fixed-size histogram: they must agree with the exact ones
// (sorted frame times) within its resolution, however the times are spread.
#include <gtest/gtest.h>

#include <random>

#include "app/FrameHistogram.h"

namespace {

// Feeds the same frame times to the fixed-size histogram and to FrameSummary::Of, then compares
// the two summaries. Median and p99 may differ by the histogram's resolution, taken as a share of
// the exact value, so an exact 0 allows no difference; count and maximum get no such allowance.
// The ring test compares with FrameSummary::Of as well, but over only the last frames added and
// without the resolution allowance.
void ExpectClose(const FrameSummary& got, const FrameSummary& exact, const char* what) {
    const double tolerance = FrameHistogram::Resolution() + 1e-12;
    EXPECT_EQ(got.count, exact.count) << what;
    EXPECT_NEAR(got.median, exact.median, exact.median * tolerance) << what;
    EXPECT_NEAR(got.p99, exact.p99, exact.p99 * tolerance) << what;
    EXPECT_DOUBLE_EQ(got.max, exact.max) << what;
    EXPECT_NEAR(got.hitchPerSecond, exact.hitchPerSecond, 1e-12) << what;
}

TEST(FrameHistogram, MedianAndP99AgreeWithTheExactFiguresWithinItsResolution) {
    // A fixed seed gives the same frames on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::lognormal_distribution<double> steady(std::log(0.0166), 0.05);
    std::uniform_real_distribution<double> spread(1e-5, 0.2);
    std::vector<double> withHitches;
    // Every 97th frame is a hitch of 0.05 to about 0.07 s. That makes 207 of 20000, just over 1%,
    // which puts p99 close to the jump from steady frames to hitches.
    for (int i = 0; i < 20000; ++i) withHitches.push_back(i % 97 == 0 ? 0.05 + i * 1e-6 : steady(random));
    std::vector<double> uniform;
    for (int i = 0; i < 5001; ++i) uniform.push_back(spread(random));
    std::vector<double> headless;  // microsecond frames, some under the lowest bucket
    // Times run from 2 to 51 microseconds in a repeating cycle of 50.
    for (int i = 0; i < 3000; ++i) headless.push_back(2e-6 + (i % 50) * 1e-6);

    struct Case {
        const char* what;
        std::vector<double> frames;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one frame", {0.0123}},
        {"two frames: the middle two averaged", {0.010, 0.030}},
        {"all alike", std::vector<double>(1000, 1.0 / 60)},
        {"steady with hitches", withHitches},
        {"spread evenly", uniform},
        {"headless", headless},
        {"a stall past the top bucket", {0.016, 0.016, 0.017, 250.0}},
    };
    for (const Case& c : cases) {
        FrameHistogram h;
        for (double f : c.frames) h.Add(f);
        ExpectClose(h.Summary(), FrameSummary::Of(c.frames), c.what);
    }
}

TEST(FrameHistogram, TheRecentWindowIsExactOverItsLastFrames) {
    FrameRing ring;
    std::vector<double> all;
    for (int i = 0; i < 1000; ++i) {
        const double f = 0.01 + (i % 37) * 1e-4;
        ring.Add(f);
        all.push_back(f);
    }
    // The sizes are one frame, a part of the ring, the full ring and 50 more than it holds. The
    // last must give the same figures as the full ring, hence the min below. kFrames must not
    // exceed the 1000 frames added, or all.end() minus kept would point before the start of the
    // vector.
    for (size_t n : {size_t{1}, size_t{120}, FrameRing::kFrames, FrameRing::kFrames + 50}) {
        const size_t kept = std::min(n, FrameRing::kFrames);
        const FrameSummary exact =
            FrameSummary::Of(std::vector<double>(all.end() - static_cast<long>(kept), all.end()));
        const FrameSummary got = ring.Summary(n);
        EXPECT_EQ(got.count, kept) << n;
        EXPECT_DOUBLE_EQ(got.median, exact.median) << n;
        EXPECT_DOUBLE_EQ(got.p99, exact.p99) << n;
        EXPECT_DOUBLE_EQ(got.max, exact.max) << n;
    }
    EXPECT_EQ(FrameRing().Summary(120).count, 0u);
}

}  // namespace
