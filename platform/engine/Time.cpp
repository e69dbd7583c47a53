#include "platform/engine/Time.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/NoDestroy.h"

double RealClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
struct TimeState {
    std::shared_ptr<Clock> clock;
    double start = 0;          // clock reading that counts as zero
    double frameStart = 0;     // real time (since start) at the current frame's start
    double gameTime = 0;       // accumulated in double so long sessions do not drift
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    unsigned holds = 0;        // TimeHold bits
    unsigned frameHolds = 0;   // every hold that was on during this frame
    int frameCount = 0;
};
NoDestroy<TimeState> gTime;
// Outside TimeState: installing a clock resets the counters, not who listens.
void (*gHoldListener)(bool held) = nullptr;

void TellHold(bool wasHeld, bool held) {
    if (wasHeld != held && gHoldListener) gHoldListener(held);
}

// Installs a RealClock on first use, so callers may ask for time before UseClock has run.
TimeState& State() {
    TimeState& t = *gTime;
    if (!t.clock) {
        t.clock = std::make_shared<RealClock>();
        t.start = t.clock->Now();
    }
    return t;
}
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::time() { return static_cast<float>(State().gameTime); }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(State().frameStart); }

float Time::realtimeSinceStartup() {
    TimeState& t = State();
    return static_cast<float>(t.clock->Now() - t.start);
}

int Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(scale, 0.f); }

void Time::SetHold(TimeHold hold, bool on) {
    const auto bit = static_cast<unsigned>(hold);
    TimeState& t = State();
    const bool wasHeld = t.holds != 0;
    t.holds = on ? (t.holds | bit) : (t.holds & ~bit);
    if (on) t.frameHolds |= bit;
    TellHold(wasHeld, t.holds != 0);
}

void Time::SetHoldListener(void (*listener)(bool held)) { gHoldListener = listener; }

bool Time::IsHeld() { return State().holds != 0; }
bool Time::IsHeld(TimeHold hold) { return (State().holds & static_cast<unsigned>(hold)) != 0; }
bool Time::IsHeldThisFrame(TimeHold hold) { return (State().frameHolds & static_cast<unsigned>(hold)) != 0; }

void Time::UseClock(std::shared_ptr<Clock> clock) {
    TimeState& t = *gTime;
    const bool wasHeld = t.holds != 0;
    t = TimeState{};
    t.clock = clock ? std::move(clock) : std::make_shared<RealClock>();
    t.start = t.clock->Now();
    TellHold(wasHeld, false);
}

Clock& Time::clock() { return *State().clock; }

void Time::BeginFrame() {
    TimeState& t = State();
    const double now = t.clock->Now() - t.start;
    const double step = std::max(0.0, now - t.frameStart);
    t.frameStart = now;
    t.unscaledDeltaTime = static_cast<float>(step);
    // Clamp the real step before scaling: a stall never turns into a jump in game time.
    t.deltaTime = t.holds ? 0.f : std::min(static_cast<float>(step), kMaxDeltaTime) * t.timeScale;
    t.gameTime += t.deltaTime;
    t.frameHolds = t.holds;
    ++t.frameCount;
}
