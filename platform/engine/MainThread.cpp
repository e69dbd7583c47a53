/*
 * Holds posted callbacks in one process-wide queue and runs them in posting order when the frame
 * hook calls Drain. Posting also installs that hook, so queued work gets drained without separate
 * set-up.
 */
#include "platform/engine/MainThread.h"

#include <exception>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"

namespace {
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    InstallFrameHooks();
    if (fn) Queue().push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    // Emptying the queue first lets a callback call Post without growing the vector being looped
    // over.
    batch.swap(Queue());
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("Exception in a main-thread callback: {}", e.what()));
        } catch (...) {
            Debug::LogError("Exception in a main-thread callback");
        }
    }
}

size_t MainThread::PendingCount() { return Queue().size(); }
void MainThread::Clear() { Queue().clear(); }

void MainThread::InstallFrameHooks() {
    FrameHooks& hooks = FrameHooks::Get();
    // A hook that is already set is kept.
    if (!hooks.drainMainThread) hooks.drainMainThread = [] { Drain(); };
}
