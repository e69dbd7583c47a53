// Profile save cost: Save(true) of a well-used profile (200 best scores, 100 passed ladder
// entries), including the preference store's flush to its SQLite file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "profile/UserDataService.h"

namespace {

void BM_ProfileSaveForced(benchmark::State& state) {
    Engine::Reset();
    // The loop never advances this clock, so virtual time stands still across the measured saves.
    Time::UseClock(std::make_shared<VirtualClock>());
    Debug::SetEchoToStderr(false);
    std::random_device rd;
    // A random suffix gives each run its own folder.
    const auto dir = std::filesystem::temp_directory_path() / ("courtside-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    PlayerPrefs::UseSqlite(dir / "prefs.db");

    auto* service = GameObject::Create("UserDataService")->AddComponent<UserDataService>();
    // Init is a coroutine, so a frame is stepped before the profile is fetched and filled.
    service->StartCoroutine(service->Init());
    Engine::Step();
    UserData& data = *service->UserData();
    // Scores run from 10 to 10 + 199 * 7 = 1403.
    for (int i = 0; i < 200; ++i) data.UserLeaderboardDatas.push_back({"opponent_" + std::to_string(i), 10 + i * 7});
    // The kinds take turns by remainder: item_3 is an opponent, item_4 a ball and item_5 a racket.
    for (int i = 0; i < 100; ++i)
        data.UserProgressionData.PassProgressionDatas.push_back({i % 3 == 0 ? "opponent" : i % 3 == 1 ? "ball" : "racket",
                                                                 "item_" + std::to_string(i)});
    data.BallsUnlocked = {"ball_2", "ball_3", "ball_5"};
    data.GameSelected = "opponent_7";

    for (auto _ : state) {
        data.UserRankingData.Win += 1;  // a real change each time, so the flush writes
        service->Save(true);
        // Clears captured log output after each save so that it can't build up over the
        // iterations; this is part of the measured time.
        Debug::ClearCaptured();
    }
    // Reports the profile's size as JSON, to set the save time against.
    state.counters["bytes"] = static_cast<double>(data.ToJSonString<UserData>().size());

    // Leaves the SQLite file before the folder is removed.
    PlayerPrefs::UseMemory();
    Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ProfileSaveForced)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
