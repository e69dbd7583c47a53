/*
 * Compares each frame's end with one running deadline, next_, which the first frame sets.
 */
#include "platform/render/FrameLimiter.h"

void FrameLimiter::SetTargetFrameRate(int fps) {
    if (fps == fps_) return;
    fps_ = fps > 0 ? fps : 0;
    started_ = false;
}

double FrameLimiter::WaitAfterFrame(double now) {
    if (fps_ <= 0) return 0;
    const double period = 1.0 / fps_;
    if (!started_) {
        started_ = true;
        next_ = now + period;
        return 0;
    }
    const double wait = next_ - now;
    // At 50 fps the period is 20 ms: 15 ms late waits 0 and keeps the schedule, 25 ms late
    // restarts it.
    if (wait < -period) {
        next_ = now + period;
        return 0;
    }
    next_ += period;
    return wait > 0 ? wait : 0;
}
