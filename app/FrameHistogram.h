#pragma once
// Frame times of a whole run in fixed memory: a histogram on a log scale, each bucket 1 % wider
// than the one below, from 10 µs to 100 s. The median and p99 come from the bucket their rank
// falls in (its geometric middle, so within half a percent of the exact figure); count, max and
// hitch time are kept exactly. A run of hours costs what a run of seconds does, in memory and in
// the time a summary takes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/FrameSummary.h"

class FrameHistogram {
public:
    static constexpr double kMinSeconds = 1e-5;
    static constexpr double kMaxSeconds = 100;
    static constexpr double kGrowth = 1.01;  // upper edge / lower edge of a bucket
    // Largest relative error of a median or percentile inside [kMinSeconds, kMaxSeconds].
    static double Resolution() { return std::sqrt(kGrowth) - 1; }

    void Add(double seconds) {
        if (!(seconds >= 0)) seconds = 0;  // a clock that stepped back, or NaN
        ++buckets_[BucketOf(seconds)];
        if (count_ == 0 || seconds < min_) min_ = seconds;
        max_ = std::max(max_, seconds);
        ++count_;
        total_ += seconds;
        if (seconds > FrameSummary::kHitchSeconds) hitch_ += seconds - FrameSummary::kTargetSeconds;
    }

    size_t count() const { return count_; }

    FrameSummary Summary() const {
        FrameSummary s;
        s.count = count_;
        if (count_ == 0) return s;
        // The same ranks as the exact summary: the middle one (the two middle ones averaged) and
        // the nearest rank for p99.
        const size_t n = count_;
        s.median = n % 2 ? AtRank(n / 2 + 1) : (AtRank(n / 2) + AtRank(n / 2 + 1)) / 2;
        const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
        s.p99 = AtRank(std::clamp<size_t>(rank, 1, n));
        s.max = max_;
        s.hitchPerSecond = total_ > 0 ? hitch_ / total_ : 0;
        return s;
    }

private:
    // Bucket 0 holds everything under kMinSeconds, the last everything from kMaxSeconds up.
    // ceil(log(kMaxSeconds / kMinSeconds) / log(kGrowth)) = 1620 regular buckets, and those two.
    static constexpr size_t kBuckets = 1620 + 2;

    static size_t BucketOf(double seconds) {
        if (seconds < kMinSeconds) return 0;
        if (seconds >= kMaxSeconds) return kBuckets - 1;
        const double steps = std::log(seconds / kMinSeconds) / std::log(kGrowth);
        return std::min(kBuckets - 1, 1 + static_cast<size_t>(steps));
    }

    // The value a bucket stands for: its geometric middle, never outside what was seen.
    double ValueOf(size_t bucket) const {
        double v;
        if (bucket == 0) v = min_;
        else if (bucket == kBuckets - 1) v = max_;
        else v = kMinSeconds * std::pow(kGrowth, static_cast<double>(bucket - 1) + 0.5);
        return std::clamp(v, min_, max_);
    }

    // The value of the rank-th smallest frame (1-based).
    double AtRank(size_t rank) const {
        size_t seen = 0;
        for (size_t b = 0; b < kBuckets; ++b) {
            seen += buckets_[b];
            if (seen >= rank) return ValueOf(b);
        }
        return max_;
    }

    std::array<uint64_t, kBuckets> buckets_{};
    size_t count_ = 0;
    double min_ = 0, max_ = 0, total_ = 0, hitch_ = 0;
};

// The last kFrames frame times, for figures over a recent window (the F3 overlay).
class FrameRing {
public:
    static constexpr size_t kFrames = 240;

    void Add(double seconds) {
        ring_[next_] = seconds;
        next_ = (next_ + 1) % kFrames;
        filled_ = std::min(filled_ + 1, kFrames);
    }

    // The last n frames (at most kFrames), exactly.
    FrameSummary Summary(size_t n) const {
        n = std::min(n, filled_);
        std::vector<double> last(n);
        for (size_t i = 0; i < n; ++i) last[i] = ring_[(next_ + kFrames - n + i) % kFrames];
        return FrameSummary::Of(std::move(last));
    }

private:
    std::array<double, kFrames> ring_{};
    size_t next_ = 0, filled_ = 0;
};
