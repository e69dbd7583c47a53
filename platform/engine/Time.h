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

// Reasons game time stands still (deltaTime 0; real-time counters keep counting). Several can
// hold at once; game time runs again once every hold is released.
enum class TimeHold : unsigned {
    Background = 1u << 0,    // the app is in the background (minimised window, hidden tab)
    FullscreenAd = 1u << 1,  // an interstitial, rewarded or app-open ad covers the game
    PauseMenu = 1u << 2,     // the player paused the rally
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

    static void SetHold(TimeHold hold, bool on);
    static bool IsHeld();               // any hold
    static bool IsHeld(TimeHold hold);
    // Held at any moment of this frame, also when it was let go during it (an ad closed by this
    // frame's tap): input of such a frame belongs to what held the game.
    static bool IsHeldThisFrame(TimeHold hold);
    // Told at once whenever game time starts or stops standing still (the first hold on, the
    // last one off): a hidden tab gets no frames, so sound cannot wait for the next one to stop.
    static void SetHoldListener(void (*listener)(bool held));

    // Engine use: install the clock (resets every counter) and begin a frame.
    static void UseClock(std::shared_ptr<Clock> clock);
    static Clock& clock();
    static void BeginFrame();
};
