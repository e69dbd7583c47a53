#pragma once
// Keeps frames to a target rate: after each frame, how long to wait before the next. Deadlines
// advance by whole periods so the average rate holds; a frame late by more than one period
// restarts the schedule instead of rushing frames to catch up.
class FrameLimiter {
public:
    void SetTargetFrameRate(int fps);
    int targetFrameRate() const { return fps_; }
    // Seconds to wait, given the time now in seconds (any steady clock).
    double WaitAfterFrame(double now);

private:
    int fps_ = 0;
    double next_ = 0;
    bool started_ = false;
};
