#pragma once
// Completions of ad requests, and the multicast list the mediation adapter keeps them in.
#include <functional>
#include <string>
#include <utility>
#include <vector>

// An interstitial request ends with whether an ad was shown to its end.
using InterstitialCallback = std::function<void(bool success)>;
// A rewarded request ends with whether the reward was earned, and why not ("TimeOut",
// "NotReachable", "Closed", "DisplayFailed"; empty when earned).
using RewardedCallback = std::function<void(bool success, const std::string& error)>;

// An ordered list of callables: adding appends, invoking calls them all in order.
template <class... Args>
class MulticastCallback {
public:
    using Fn = std::function<void(Args...)>;

    void Add(Fn fn) {
        if (fn) fns_.push_back(std::move(fn));
    }
    bool empty() const { return fns_.empty(); }
    size_t size() const { return fns_.size(); }
    void Clear() { fns_.clear(); }

    // Calls everything held and empties the list first, so a callable that adds (a new request
    // made from a completion) lands in the next round rather than being dropped or called twice.
    void InvokeAndClear(Args... args) {
        std::vector<Fn> now;
        now.swap(fns_);
        for (auto& fn : now) fn(args...);
    }

private:
    std::vector<Fn> fns_;
};
