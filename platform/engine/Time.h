#pragma once
// Frame clocks. The engine reads one injected Clock: the real monotonic clock on the desktop, a
// VirtualClock in headless runs and tests (advanced by hand, 1/60 s per frame by default).
// Game time is scaled and each step is clamped to kMaxDeltaTime so a stall never teleports the
// ball; real time (realtimeSinceStartup, unscaledDeltaTime) is never clamped.
#include <memory>

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // seconds, monotonic
};

class RealClock final : public Clock {
public:
    double Now() const override;
};

class VirtualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

class Time {
public:
    static constexpr float kMaxDeltaTime = 1.f / 3.f;

    static float deltaTime();            // scaled, clamped game step of this frame
    static float time();                 // game time since start (sum of deltaTime)
    static float unscaledDeltaTime();    // real step of this frame
    static float unscaledTime();         // real time at the start of this frame
    static float realtimeSinceStartup(); // real time now, read live from the clock
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);

    // Engine use: install the clock (resets every counter) and begin a frame.
    static void UseClock(std::shared_ptr<Clock> clock);
    static Clock& clock();
    static void BeginFrame();
};
