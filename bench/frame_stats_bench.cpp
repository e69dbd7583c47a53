// Frame statistics over long runs: the figures `dump` and the exit summary print must cost the
// same after a minute and after hours of frames, and so must the memory they are made from.
// Compare the time per summary across frame counts (and with the exact sort the statistics once
// kept every frame for); `bytes` is the memory the run's figures take.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "app/FrameHistogram.h"

namespace {
// A window's frames: steady near 16.7 ms, one slow frame in a hundred.
std::vector<double> Frames(size_t n) {
    std::mt19937 random(3);
    std::lognormal_distribution<double> steady(std::log(1.0 / 60), 0.05);
    std::vector<double> frames(n);
    for (size_t i = 0; i < n; ++i) frames[i] = i % 100 == 0 ? 0.04 : steady(random);
    return frames;
}

void BM_FrameHistogramSummary(benchmark::State& state) {
    FrameHistogram h;
    for (double f : Frames(static_cast<size_t>(state.range(0)))) h.Add(f);
    for (auto _ : state) benchmark::DoNotOptimize(h.Summary());
    state.counters["frames"] = static_cast<double>(h.count());
    state.counters["bytes"] = sizeof h;
}
// 10 s, 10 min, 1 h and about 12 h of frames at 60 a second.
BENCHMARK(BM_FrameHistogramSummary)->Arg(600)->Arg(36000)->Arg(216000)->Arg(2600000);

void BM_FrameHistogramAdd(benchmark::State& state) {
    const std::vector<double> frames = Frames(4096);
    FrameHistogram h;
    size_t i = 0;
    for (auto _ : state) h.Add(frames[i++ & 4095]);
    benchmark::DoNotOptimize(h.count());
}
BENCHMARK(BM_FrameHistogramAdd);

// What every frame kept cost: a sort of all of them per summary, 8 bytes a frame.
void BM_ExactSummaryOfEveryFrame(benchmark::State& state) {
    const std::vector<double> frames = Frames(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FrameSummary::Of(frames));
    state.counters["bytes"] = static_cast<double>(frames.size() * sizeof(double));
}
BENCHMARK(BM_ExactSummaryOfEveryFrame)->Arg(600)->Arg(36000)->Arg(216000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
