/*
 * Imitates a review flow by timing alone: request and launch each return an operation whose
 * outcome is fixed at creation and which reports done once the latency has passed. A launch needs
 * the info of a successful request and fails without it. Settings, serial counter and call log
 * share one static state.
 */
#include "platform/sdk/review/ReviewManager.h"

#include "platform/engine/Time.h"

namespace {
struct StandIn {
    double latency = 0.2;
    bool requestsFail = false;
    int serial = 0;
    std::vector<ReviewCall> calls;
};
StandIn& State() {
    static StandIn s;
    return s;
}
double Now() { return static_cast<double>(Time::realtimeSinceStartup()); }
}  // namespace

// Compares against a time fixed at creation, so a later SetLatency does not move operations
// already handed out.
bool ReviewOperation::isDone() const { return Now() >= readyAt_; }

std::shared_ptr<ReviewRequestOperation> ReviewManager::RequestReviewFlow() {
    StandIn& s = State();
    auto op = std::make_shared<ReviewRequestOperation>();
    op->readyAt_ = Now() + s.latency;
    if (s.requestsFail) {
        op->error_ = ReviewErrorCode::ErrorRequestingFlow;
        s.calls.push_back({"request", 0, true});
    } else {
        // The increment comes first, so serials start at 1 and a 0 in the call log marks a call
        // that had no info.
        op->info_ = std::make_shared<ReviewInfo>(ReviewInfo{++s.serial});
        s.calls.push_back({"request", op->info_->serial, false});
    }
    return op;
}

std::shared_ptr<ReviewLaunchOperation> ReviewManager::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) {
    StandIn& s = State();
    auto op = std::make_shared<ReviewLaunchOperation>();
    op->readyAt_ = Now() + s.latency;
    if (!info) op->error_ = ReviewErrorCode::ErrorLaunchingFlow;
    s.calls.push_back({"launch", info ? info->serial : 0, !info});
    return op;
}

void ReviewManager::SetLatency(double seconds) { State().latency = seconds < 0 ? 0 : seconds; }
void ReviewManager::SetRequestsFail(bool fail) { State().requestsFail = fail; }
const std::vector<ReviewCall>& ReviewManager::calls() { return State().calls; }

int ReviewManager::launchedCount() {
    int n = 0;
    for (const auto& c : State().calls)
        if (c.what == "launch" && !c.failed) ++n;
    return n;
}

// Restores the 0.2 s latency and restarts the serials, besides emptying the call log.
void ReviewManager::Reset() { State() = StandIn{}; }
