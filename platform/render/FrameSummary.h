#pragma once
// Median, 99th percentile, longest frame and hitch time of a run of frame times, for the frame
// statistics. A hitch is a frame over 1.5 target frames; what it takes beyond one target frame
// is its hitch time, reported per second of frames.
#include <cstddef>
#include <vector>

struct FrameSummary {
    static constexpr double kTargetSeconds = 1.0 / 60;
    static constexpr double kHitchSeconds = 1.5 * kTargetSeconds;

    size_t count = 0;
    double median = 0, p99 = 0, max = 0;  // seconds
    double hitchPerSecond = 0;            // seconds of hitch per second of frames

    static FrameSummary Of(std::vector<double> frameSeconds);
};
