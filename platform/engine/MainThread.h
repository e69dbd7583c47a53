#pragma once
// The main-loop queue. Platform work that finishes "later" (SDK stand-ins, timers outside the
// engine) posts its callback here; the engine drains the queue once per frame, so every callback
// runs on the main thread at a known point of the frame and never inside the caller's own stack.
#include <functional>

class MainThread {
public:
    static void Post(std::function<void()> fn);
    // Runs what was queued before the call; work posted while draining waits for the next frame.
    // An exception thrown by a callback is logged and the rest still run.
    static void Drain();
    static size_t PendingCount();
    static void Clear();
    // Makes the frame loop drain the queue (once, at start-up; repeating is harmless).
    static void InstallFrameHooks();
};
