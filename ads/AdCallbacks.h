#pragma once
// Completions of ad requests.
#include <functional>
#include <string>

// An interstitial request ends with whether an ad was shown to its end.
using InterstitialCallback = std::function<void(bool success)>;
// A rewarded request ends with whether the reward was earned, and why not ("TimeOut",
// "NotReachable", "Closed", "DisplayFailed"; empty when earned).
using RewardedCallback = std::function<void(bool success, const std::string& error)>;
