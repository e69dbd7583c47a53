// Engine benchmarks: the tween step against tweeny, heap allocations of starting and stepping
// tweens, sequences and coroutines (counted by replacing the global operator new), the message
// bus, and saving preferences.
#include <benchmark/benchmark.h>

#include <cstdint>  // tweeny's headers need it first
#include <tweeny/tweeny.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"

#if __has_include("BusBenchmarks.h")
#include "BusBenchmarks.h"
#endif

// ---- allocation counter -------------------------------------------------------------------
namespace {
// Counts allocations from all threads. Relaxed order is enough because only the total matters and
// no other data is published through it.
std::atomic<long long> gAllocations{0};

// malloc(0) may return null without having failed, so at least one byte is asked for; null then
// means out of memory, which operator new must report by throwing.
void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32. A size of 0 counts as 1 and takes
    // one full unit.
    if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

// These replace the global operators for the whole program, so library containers are counted too.
// Both allocation paths return memory that free accepts, which lets every delete form below be the
// same call; a new form added here must keep to that.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {
constexpr int kTweens = 1000;
constexpr float kFrame = 1.f / 60;

// Heap allocations made by the timed loop, per iteration.
class AllocationProbe {
public:
    // The count starts here, so create the probe after the setup and directly before the loop.
    explicit AllocationProbe(benchmark::State& state) : state_(state), start_(gAllocations.load()) {}
    ~AllocationProbe() {
        // The total is read before the counter entry is made, so the probe's own map insertion is
        // not counted. 3000 allocations over 1000 iterations report 3; with no iterations the raw
        // total is reported, which avoids dividing by zero.
        const double made = static_cast<double>(gAllocations.load() - start_);
        state_.counters["allocs_per_iter"] = state_.iterations() ? made / state_.iterations() : made;
    }

private:
    benchmark::State& state_;
    long long start_;
};

// A reset engine on a virtual clock, returned so a benchmark can advance it.
std::shared_ptr<VirtualClock> FreshEngine() {
    Debug::SetEnabled(false);
    Engine::Reset();
    auto clock = std::make_shared<VirtualClock>();
    Time::UseClock(clock);
    return clock;
}

// Whole frames at 60 per second, one per iteration, with their allocations counted.
void MeasureFrames(benchmark::State& state, VirtualClock& clock) {
    AllocationProbe probe(state);
    for (auto _ : state) {
        // The virtual clock moves only when told to, so it must advance before each step for the
        // frame to last 1/60 s.
        clock.Advance(kFrame);
        Engine::Step();
    }
}

// `count` objects, each with an endless position tween (in-out-quart, 2 s each way).
std::vector<GameObject*> StartPositionTweens(int count = kTweens) {
    std::vector<GameObject*> objects;
    objects.reserve(count);
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("ball");
        go->transform()->localPosition = {static_cast<float>(i % 37), static_cast<float>(i % 11), 0};
        // The tweens never finish, so the number of live ones, and with it the work per step,
        // stays the same however long the benchmark runs.
        Tweens::MoveTo(go->transform(), {static_cast<float>(i % 13) - 6, 5, static_cast<float>(i % 7)}, 2.f)
            .SetEase(Ease::InOutQuart)
            .SetLoops(-1, LoopType::Yoyo);
        objects.push_back(go);
    }
    return objects;
}

using Tweeny3 = tweeny::tween<float, float, float>;

// Uses the same start points, targets, length and quartic in-out curve as StartPositionTweens, so
// the two step benchmarks do comparable work.
std::vector<Tweeny3> StartTweenyTweens(int count = kTweens) {
    std::vector<Tweeny3> tweens;
    tweens.reserve(count);
    for (int i = 0; i < count; ++i)
        tweens.push_back(tweeny::from(static_cast<float>(i % 37), static_cast<float>(i % 11), 0.f)
                             .to(static_cast<float>(i % 13) - 6, 5.f, static_cast<float>(i % 7))
                             .during(2000)
                             .via(tweeny::easing::quarticInOut));
    return tweens;
}

// One frame of the tweeny tweens, writing their values where ours write theirs.
void StepTweeny(std::vector<Tweeny3>& tweens, std::vector<Vec3>& out) {
    for (size_t i = 0; i < tweens.size(); ++i) {
        Tweeny3& t = tweens[i];
        // An integer step is in units of the duration, here milliseconds, while a float would mean
        // a share of the whole tween. 16 is the frame of 16.7 ms in whole units, so a tween ends
        // after 2000 / 16 = 125 steps.
        const auto& v = t.step(16);
        out[i] = {v[0], v[1], v[2]};
        // Rewinds a finished tween after its end value is written, so every tween keeps moving. It
        // starts again from the beginning, where ours runs back.
        if (t.progress() >= 1.f) t.seek(0);
    }
}
}  // namespace

// ---- tween step -----------------------------------------------------------------------------
// The tween count is the argument: 1k fits the caches, 64k does not (records and objects come
// from memory). Each tweeny run sits next to ours at the same count.
void TweenCounts(benchmark::internal::Benchmark* b) {
    for (int count : {1000, 16000, 64000}) b->Arg(count);
}

static void BM_TweenStepPositions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FreshEngine();
    auto objects = StartPositionTweens(count);
    Tweens::Step(kFrame, kFrame);  // first step reads the start values
    {
        // The inner block ends the probe right after the loop, so the reporting below and the
        // engine reset are not counted.
        AllocationProbe probe(state);
        for (auto _ : state) Tweens::Step(kFrame, kFrame);
    }
    // Using a result keeps the compiler from dropping the work that produced it.
    benchmark::DoNotOptimize(objects.back()->transform()->localPosition);
    state.SetItemsProcessed(state.iterations() * count);
    // The inverted rate gives time per tween: a step of 10 µs over 1000 tweens shows as 10 ns.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_TweenStepPositions)->Apply(TweenCounts)->Unit(benchmark::kMicrosecond);

static void BM_TweenyStepThreeFloats(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto tweens = StartTweenyTweens(count);
    // Sized before the loop, so the timed part only writes into it.
    std::vector<Vec3> out(count);
    for (auto _ : state) StepTweeny(tweens, out);
    benchmark::DoNotOptimize(out.back());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenyStepThreeFloats)->Apply(TweenCounts)->Unit(benchmark::kMicrosecond);

// Both in one measurement, interleaved, so the ratio is read off one line.
static void BM_TweenStepSpeedupOverTweeny(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int count = static_cast<int>(state.range(0));
    FreshEngine();
    auto objects = StartPositionTweens(count);
    auto tweens = StartTweenyTweens(count);
    std::vector<Vec3> out(count);
    Tweens::Step(kFrame, kFrame);
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        // The middle reading ends our step and starts theirs, so both sides carry the same clock
        // overhead and meet the same machine conditions. The benchmark's own reported time covers
        // the two together.
        const auto t0 = Clock::now();
        Tweens::Step(kFrame, kFrame);
        const auto t1 = Clock::now();
        StepTweeny(tweens, out);
        const auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    benchmark::DoNotOptimize(out.back());
    // At least 1, so the divisions below hold even if no iteration ran.
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // The summed time is divided by iterations and then by tweens: 20 ms over 1000 iterations of
    // 1000 tweens is 20 ns.
    state.counters["ours_ns_per_tween"] = std::chrono::duration<double, std::nano>(ours).count() / n / count;
    state.counters["tweeny_ns_per_tween"] = std::chrono::duration<double, std::nano>(theirs).count() / n / count;
    // Both sums use the same clock unit, so their plain ratio is the speedup: 40 ms against 20 ms
    // gives 2, and above 1 ours is faster. The lower bound of 1 avoids dividing by zero.
    state.counters["speedup"] = static_cast<double>(theirs.count()) / std::max<double>(1, ours.count());
    Engine::Reset();
}
BENCHMARK(BM_TweenStepSpeedupOverTweeny)->Apply(TweenCounts)->Unit(benchmark::kMicrosecond);

// A whole engine frame (input, updates, coroutines, tweens, triggers, destroys) around them.
static void BM_EngineFrame1000PositionTweens(benchmark::State& state) {
    auto clock = FreshEngine();
    auto objects = StartPositionTweens();
    // One frame runs before measuring, so the tweens' first step, which reads their start values,
    // stays out of the figures.
    clock->Advance(kFrame);
    Engine::Step();
    MeasureFrames(state, *clock);
    state.SetItemsProcessed(state.iterations() * kTweens);
    Engine::Reset();
}
BENCHMARK(BM_EngineFrame1000PositionTweens)->Unit(benchmark::kMicrosecond);

// ---- allocations of starting work ---------------------------------------------------------
namespace {
struct Counter : Component {
    int done = 0;
};
}  // namespace

static void BM_StartTween(benchmark::State& state) {
    FreshEngine();
    GameObject* go = GameObject::Create("ball");
    Counter* counter = go->AddComponent<Counter>();
    // Grow the pool once; afterwards every start reuses a record.
    for (int i = 0; i < 64; ++i) Tweens::ScaleTo(go->transform(), 2.f, 1.f);
    // Removes the warm-up tweens so that the loop does not step them as well.
    Tweens::Clear();
    int started = 0;
    {
        AllocationProbe probe(state);
        for (auto _ : state) {
            Tween t = Tweens::ScaleTo(go->transform(), 2.f, 0.25f)
                          .SetEase(Ease::OutBack)
                          .SetDelay(0.1f)
                          .OnComplete([counter] { ++counter->done; });
            // Killed at once, so live tweens do not pile up and the cost measured is that of
            // building and dropping one.
            t.Kill();
            // At most 32 killed tweens wait for this step, half of the 64 that the warm-up made
            // room for, so the pool need not grow. The step's own time and allocations are
            // included, spread over 32 starts.
            if (++started % 32 == 0) Tweens::Step(kFrame, kFrame);  // frees the killed records
        }
    }
    Engine::Reset();
}
BENCHMARK(BM_StartTween);

static void BM_StartSequence(benchmark::State& state) {
    FreshEngine();
    GameObject* go = GameObject::Create("ball");
    Counter* counter = go->AddComponent<Counter>();
    const Vec3 points[] = {{0, 0, 0}, {1, 3, 2}, {2, 0, 4}};
    // Warms up with 64 whole sequences, since each needs records for its inner tweens as well as
    // its own.
    for (int i = 0; i < 64; ++i) {
        Tweens::CreateSequence()
            .Join(Tweens::PathTo(go->transform(), points, 1.f))
            .Join(Tweens::ScaleTo(go->transform(), 0.5f, 1.f))
            .AppendCallback([counter] { ++counter->done; });
    }
    Tweens::Clear();
    int started = 0;
    {
        AllocationProbe probe(state);
        for (auto _ : state) {
            Sequence s = Tweens::CreateSequence()
                             .Join(Tweens::PathTo(go->transform(), points, 1.f, {PathType::CatmullRom, 10}))
                             .Join(Tweens::ScaleTo(go->transform(), 0.5f, 1.f).SetEase(Ease::Linear))
                             .AppendInterval(0.1f)
                             .AppendCallback([counter] { ++counter->done; })
                             .OnComplete([counter] { ++counter->done; });
            s.Kill();
            // Steps more often than BM_StartTween does because each sequence holds several
            // records; at most 16 wait here, well under the 64 warmed up.
            if (++started % 16 == 0) Tweens::Step(kFrame, kFrame);
        }
    }
    Engine::Reset();
}
BENCHMARK(BM_StartSequence);

// Frames with running sequences that loop and call back (all steady state).
static void BM_TweenSequencesSteadyFrame(benchmark::State& state) {
    FreshEngine();
    std::vector<GameObject*> objects;
    int calls = 0;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("pulse");
        // One round lasts 0.5 + 0.25 = 0.75 s, or about 45 frames, so each object calls back about
        // once in 45 steps. The callback refers to the local counter, so these sequences must not
        // be stepped after this function returns.
        Tweens::CreateSequence()
            .Append(Tweens::ScaleTo(go->transform(), 1.3f, 0.5f))
            .Append(Tweens::ScaleTo(go->transform(), 1.f, 0.25f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
        objects.push_back(go);
    }
    // The first step does one-time start work, so it runs before the probe exists.
    Tweens::Step(kFrame, kFrame);
    {
        AllocationProbe probe(state);
        for (auto _ : state) Tweens::Step(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(calls);
    Engine::Reset();
}
BENCHMARK(BM_TweenSequencesSteadyFrame)->Unit(benchmark::kMicrosecond);

// ---- coroutines ---------------------------------------------------------------------------
namespace {
// Supplies two endless coroutines: Frames resumes every frame, while Timed passes through a timed
// wait, a condition and an end-of-frame wait in turn. Neither returns, so the number running stays
// constant.
struct Looper : Component {
    int ticks = 0;
    bool flag = false;
    Coroutine Frames() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Coroutine Timed() {
        for (;;) {
            co_await WaitForSeconds(0.05f);
            // Frames has raised ticks by the time the 0.05 s wait is over, so the condition holds
            // when it is checked; this measures passing through the wait, not being held by it.
            co_await WaitUntil([this] { return ticks > 0; });
            co_await EndOfFrame();
        }
    }
};
}  // namespace

static void BM_CoroutineSteadyFrame(benchmark::State& state) {
    auto clock = FreshEngine();
    for (int i = 0; i < 100; ++i) {
        auto* looper = GameObject::Create("looper")->AddComponent<Looper>();
        looper->StartCoroutine(looper->Frames());
        looper->StartCoroutine(looper->Timed());
    }
    // Ten frames last about 0.17 s, longer than the 0.05 s wait, so every Timed coroutine has got
    // past its first wait before allocations are counted.
    for (int i = 0; i < 10; ++i) {
        clock->Advance(kFrame);
        Engine::Step();
    }
    MeasureFrames(state, *clock);
    // Should read 200, two for each of the 100 loopers; a lower figure means some coroutine ended
    // and the frame did less work.
    state.counters["coroutines"] = Coroutines::Count();
    Engine::Reset();
}
BENCHMARK(BM_CoroutineSteadyFrame)->Unit(benchmark::kMicrosecond);

// ---- preferences ---------------------------------------------------------------------------
static void BM_PlayerPrefsSetString4KiBAndSave(benchmark::State& state) {
    Debug::SetEnabled(false);
    // The process id keeps two runs at the same time from sharing one database.
    const auto folder = std::filesystem::temp_directory_path() / ("courtside-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    PlayerPrefs::UseSqlite(folder / "prefs.db");
    std::string value(4096, 'x');
    std::vector<double> samples;
    samples.reserve(4096);
    int i = 0;
    for (auto _ : state) {
        // Flips the lowest bit of one character, turning x into y and, after all 4096 positions
        // have had their turn, y back into x. Each value therefore differs from the one saved just
        // before it.
        value[i++ % value.size()] ^= 1;  // every Save has a change to write
        const auto t0 = std::chrono::steady_clock::now();
        PlayerPrefs::SetString("UserData", value);
        PlayerPrefs::Save();
        // The end time is taken before the sample is stored, so growing the vector is not part of
        // it.
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (!samples.empty()) {
        // Only the middle element has to be in its sorted place, so a full sort is not needed.
        // With an even count this takes the upper of the two middle samples: index 2 of 4. A few
        // slow disk writes move the median far less than they would the mean.
        std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
        state.counters["median_ms"] = samples[samples.size() / 2];
    }
    // The store leaves the database before its folder is deleted. The error code keeps a failed
    // removal from throwing.
    PlayerPrefs::UseMemory();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PlayerPrefsSetString4KiBAndSave)->Unit(benchmark::kMicrosecond);

// Runs every benchmark registered in the program, including those BusBenchmarks.h adds when that
// header is present.
BENCHMARK_MAIN();
