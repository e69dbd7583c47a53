// JSON benchmarks: a big object from outside (a remote-settings text, a location answer) parsed
// and one member looked up, and the remote settings record read from a text of many members.
// Target: the 1 MiB object of 100,000 members parses and answers a look-up in 50 ms or less.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "data/FirebaseConfig.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Json.h"

namespace {
// {"m00000":0,"m00001":1,...}: 11 bytes a member, about 1 MiB for 100,000.
std::string BigObject(int members, std::string_view last = {}) {
    std::string text = "{";
    text.reserve(static_cast<size_t>(members) * 12 + last.size() + 2);
    for (int i = 0; i < members; ++i) text += fmt::format("\"m{:05}\":{},", i, i % 10);
    if (!last.empty()) text += last;
    else text.pop_back();
    text += "}";
    return text;
}

void BM_ParseObjectAndFindMember(benchmark::State& state) {
    const std::string text = BigObject(static_cast<int>(state.range(0)));
    const std::string wanted = fmt::format("m{:05}", state.range(0) - 1);
    for (auto _ : state) {
        std::optional<Json> j = ParseJson(text);
        const Json* m = j ? FindMember(*j, wanted) : nullptr;
        if (!m) state.SkipWithError("member not found");
        benchmark::DoNotOptimize(m);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseObjectAndFindMember)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A stored remote-settings text with a known member at the end of 80,000 unknown ones.
void BM_FirebaseConfigFromText(benchmark::State& state) {
    Debug::SetEnabled(false);
    const std::string text = BigObject(80000, "\"inter_ad_capping_time\":20");
    for (auto _ : state) {
        FirebaseConfig config = FirebaseConfig::FromConfigText(text);
        if (config.inter_ad_capping_time != 20) state.SkipWithError("record not read");
        benchmark::DoNotOptimize(config);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FirebaseConfigFromText)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
