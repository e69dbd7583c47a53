// A running rally, headless: the real boot and gameplay scene, no renderer, the bot returning
// every ball (a game that ends is started again). One iteration is one frame of 1/60 s.
// Target: at most 10 us per frame (100,000 simulated frames per second).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "boot/GameService.h"
#include "scenes/Scenes.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/RallyAutoplay.h"
#include "platform/audio/AudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "profile/UserDataService.h"
#include "ui/endgame/UIEndGame.h"

namespace {

// Boots the game once on a virtual clock in a temporary data folder, then times single frames of a
// training game. Constructing a `Rally` does all the untimed work: hooks and overrides go in
// first, then the scene boots, the bot is added and a game starts. After that the benchmark must
// call `Frame` and then `KeepPlaying` in turn, since the restart check reads the frame count that
// `Frame` advances.
struct Rally {
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    std::filesystem::path dir;
    long long frames = 0;
    int games = 0;

    void Frame() {
        // The clock moves before the step, so the step sees the new time.
        clock->Advance(1.0 / 60);
        Engine::Step();
        ++frames;
    }

    Rally() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("courtside-rally-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        DataFolder::SetOverride(dir);
        Engine::Reset();
        Time::UseClock(clock);
        MainThread::InstallFrameHooks();
        WebRequest::InstallFrameHooks();
        Application::InstallEngineHooks();
        Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        AudioBackend::UseNull();
        PlayerPrefs::UseMemory();
        RemoteConfig::DefaultInstance().SetUrl("");
        Random::InitState(7);
        Debug::SetEchoToStderr(false);
        // No app-open ad and no interstitials: the frames measured are the rally's.
        PlayerPrefs::SetString("CONFIG_FIREBASE_LOCAL", R"({"open_ad_on_off": false, "inter_ad_show_level": 100000})");
        RegisterGameScenes();
        SceneManager::LoadScene("Init");
        // Boot gets at most 1,800 frames, 30 simulated seconds; the loop ends then even if boot
        // has not finished.
        for (int i = 0; i < 60 * 30 && !(GameService::instance() && GameService::instance()->isBootFinished()); ++i) Frame();
        // This has to follow the boot, because `GameService::Start` sets the same switch from
        // `IsDebug`.
        Debug::SetEnabled(false);  // as in a release build of the game data
        auto* bot = GameObject::Create("RallyAutoplay")->AddComponent<RallyAutoplay>();
        Object::DontDestroyOnLoad(bot->gameObject());
        bot->SetOn(true);
        StartGame();
        // Two simulated seconds of play pass before timing begins.
        for (int i = 0; i < 120; ++i) Frame();
    }

    ~Rally() {
        Engine::Reset();
        PlayerPrefs::UseMemory();
        DataFolder::SetOverride(std::nullopt);
        Application::SetReachabilityOverride(std::nullopt);
        // The error code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void StartGame() {
        GamePlayManager* game = GamePlayManager::Instance.Get();
        // Without a manager nothing starts and `games` is not raised.
        if (!game) return;
        if (GameObject* screen = game->UIEndGame ? game->UIEndGame->gameObject() : nullptr) screen->SetActive(false);
        // Set at each start, after the boot has filled its default selections, so every game meets
        // the same opponent.
        UserDataService::instance()->UserData()->GameSelected = "mochi";
        game->CurGameMode = GamePlayManager::GameMode::Training;
        game->OnStartGame();
        ++games;
    }

    // Keeps a rally going: a game the bot lost is started again.
    void KeepPlaying() {
        GamePlayManager* game = GamePlayManager::Instance.Get();
        // `frames` also counts boot and warm-up; the modulo allows one restart attempt per 60
        // frames, so a lost game can idle for up to a simulated second.
        if (game && !game->isPlayingGame && (frames % 60) == 0) StartGame();
    }
};

void BM_RallyFrame(benchmark::State& state) {
    Rally rally;
    const int scoreBefore = GamePlayManager::Instance ? GamePlayManager::Instance->curScore : 0;
    for (auto _ : state) {
        rally.Frame();
        // Inside the timed loop, so restarts count towards the frame time.
        rally.KeepPlaying();
    }
    GamePlayManager* game = GamePlayManager::Instance.Get();
    state.counters["returns"] = game ? game->curScore - scoreBefore : 0;
    state.counters["games"] = rally.games;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// 36,000 iterations are ten simulated minutes, and each repetition builds and boots its own
// `Rally`.
BENCHMARK(BM_RallyFrame)->Unit(benchmark::kMicrosecond)->Iterations(60 * 600)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
