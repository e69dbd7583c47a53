/*
 * Sums the frame times, then sorts its own copy to read off the ranked figures; no frames give all
 * zeros.
 */
#include "platform/render/FrameSummary.h"

#include <algorithm>
#include <cmath>

FrameSummary FrameSummary::Of(std::vector<double> frames) {
    FrameSummary s;
    s.count = frames.size();
    if (frames.empty()) return s;
    double total = 0, hitch = 0;
    for (double f : frames) {
        total += f;
        // A 50 ms frame passes the 25 ms limit and adds about 33.3 ms.
        if (f > kHitchSeconds) hitch += f - kTargetSeconds;
    }
    std::sort(frames.begin(), frames.end());
    const size_t n = frames.size();
    s.median = n % 2 ? frames[n / 2] : (frames[n / 2 - 1] + frames[n / 2]) / 2;
    // Nearest rank: the smallest frame time that at least 99 % of the frames do not exceed.
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
    // For 150 frames, 148.5 rounds up to rank 149, index 148.
    s.p99 = frames[std::clamp<size_t>(rank, 1, n) - 1];
    s.max = frames.back();
    s.hitchPerSecond = total > 0 ? hitch / total : 0;
    return s;
}
