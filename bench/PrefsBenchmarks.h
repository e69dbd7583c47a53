#pragma once
// Preference store cost, included by engine_bench: SetString of a 4 KiB value plus Save on the
// SQLite store, one transaction per iteration (target: median at most 2 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/PlayerPrefs.h"

namespace prefs_bench {
inline void SetStringAndSave4KiB(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "courtside-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    PlayerPrefs::UseSqlite(std::filesystem::path(folder) / "prefs.db");
    std::string value(4096, 'p');
    int i = 0;
    for (auto _ : state) {
        value[i % value.size()] = static_cast<char>('a' + i % 26);  // a new value each time
        PlayerPrefs::SetString("USER_DATA_PREF", value);
        if (!PlayerPrefs::Save()) state.SkipWithError("save failed");
        ++i;
    }
    PlayerPrefs::UseMemory();
    std::filesystem::remove_all(folder);
}
}  // namespace prefs_bench

BENCHMARK(prefs_bench::SetStringAndSave4KiB)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
