// Data benchmarks: reading a big opponent table, and rebuilding the generated leaderboard.
#include <benchmark/benchmark.h>

#include <string>

#include "data/ShopDataConfig.h"
#include "data/ShopTables.h"
#include "data/TinyReader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

namespace {
// Builds the table from the row number alone, so every run parses the same text. Only the id and
// name are unique; the other columns repeat every 14 rows. Row 15 has k = 1 and reads opponent_15,
// Cat number 15, Progression, 2 stars, ranks 10:30, speeds 2, 7 and 12. At the largest k, 13,
// SafeBall is still 6 - 4 = 2.
std::string OpponentTable(int rows) {
    std::string csv =
        "Id,Name,UnlockType,Stars,Ranks,BonusBallSpeedR1,BonusBallSpeedR2,BonusBallSpeedR3,SafeBall,NumberOfBallsInR1,"
        "NumberOfBallsInR2,NumberOfBallsInR3,Normal,FastBall,CrossBall,Combo3Fast,Combo3Cross,Combo4Fast,Combo4Cross\n";
    for (int i = 0; i < rows; ++i) {
        const int k = i % 14;
        csv += fmt::format("opponent_{},Cat number {},Progression,{},{}:{},{},{},{},{},{}:{},{}:{},{}:{},{},{},{},{},{},{},{}\n", i,
                           i, 1 + k % 5, 10 * k, 10 * k + 20, 2 * k, 5 + 2 * k, 10 + 2 * k, 6 - k / 3, 5 + k, 7 + k, 7 + k,
                           9 + k, 9 + k, 11 + k, 10 - k / 2, 1 + k % 4, 1 + k % 3, k % 3, k % 2, k % 4, k % 5);
    }
    return csv;
}

void BM_TinyReaderLoadOpponents(benchmark::State& state) {
    Debug::SetEnabled(false);  // as in a normal run: the log is off outside debug builds
    const std::string csv = OpponentTable(10000);
    for (auto _ : state) {
        auto rows = TinyReader::Load<ShopOpponentData>(csv, ',');
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(csv.size()));
}
BENCHMARK(BM_TinyReaderLoadOpponents)->Unit(benchmark::kMillisecond);

// The argument is the opponent count: the shipped table's size, and a huge one.
void BM_GetLeaderboardRebuild(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Debug::SetEnabled(false);
    // A fixed seed gives each run the same random sequence.
    Random::InitState(5);
    ShopDataConfig shop;
    // Loaded once outside the timed loop, so parsing is not part of the figure.
    shop.LoadOpponentDatas(OpponentTable(rows));
    for (auto _ : state) {
        shop.timeCached.reset();  // every call rebuilds
        auto board = shop.GetLeaderboard();
        benchmark::DoNotOptimize(board);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    // The rate is rows times iterations over time, and the inversion makes it time per row: 100
    // rows rebuilt in 5 µs give 50 ns. Comparing the two table sizes shows whether the cost per
    // row grows.
    state.counters["ns_per_row"] = benchmark::Counter(
        static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetLeaderboardRebuild)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
