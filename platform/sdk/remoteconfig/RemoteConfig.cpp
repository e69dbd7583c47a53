/*
 * Fetches a JSON object over HTTP and serves its members by key. Values move through three maps: a
 * good fetch replaces fetched_, ActivateAsync copies fetched_ to active_, and GetValue looks in
 * active_ before defaults_. A fetch advances only when its task is polled through isDone, which
 * calls OnFetchDone once the request has ended. Throttling completes the task without a fault, so
 * callers must read Info() as well as the task's status.
 */
#include "platform/sdk/remoteconfig/RemoteConfig.h"

#include <algorithm>

#include "platform/engine/Json.h"
#include "platform/engine/Settings.h"
#include "platform/engine/WebRequest.h"

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // A value outside the enum reads the same as UnavailableOther.
    return "UnavailableOther";
}

RemoteConfig& RemoteConfig::DefaultInstance() {
    static RemoteConfig instance;
    return instance;
}

std::shared_ptr<SdkTask<DependencyStatus>> RemoteConfig::CheckAndFixDependenciesAsync() {
    // Nothing native to check on the desktop.
    return SdkTask<DependencyStatus>::Completed(DependencyStatus::Available);
}

// Replaces the earlier defaults as a whole; keys missing from the new list are gone.
std::shared_ptr<SdkTask<>> RemoteConfig::SetDefaultsAsync(Entries defaults) {
    defaults_.clear();
    for (auto& [key, value] : defaults) defaults_.emplace(std::move(key), std::move(value));
    return SdkTask<>::Completed();
}

// An address given to SetUrl wins even when it is empty, so the build setting is not consulted
// after that call.
std::string RemoteConfig::Url() const {
    if (urlSet_) return url_;
    return Settings::GetString("remote_config_url");
}

// The checks run in order, and each can end the call without a request: one in flight, throttled,
// still fresh, no address. Asking the earlier task isDone also advances it, so it may finish right
// here; if it ends in a 429, the throttle check that follows already sees the new end time.
std::shared_ptr<SdkTask<>> RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
    const auto now = std::chrono::system_clock::now();
    if (inFlight_ && !inFlight_->isDone()) {
        info_.lastFetchStatus = LastFetchStatus::Pending;
        return SdkTask<>::Completed();
    }
    if (now < info_.throttledEndTime) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        return SdkTask<>::Completed();
    }
    // With an expiry of 3600 s and a successful fetch 600 s ago, the fetched values still count as
    // fresh. An expiry of 0 skips this test, but not the throttle above.
    if (cacheExpiration.count() > 0 && hasFetched_ && now - info_.fetchTime < cacheExpiration) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        return SdkTask<>::Completed();
    }
    const std::string url = Url();
    if (url.empty()) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        return SdkTask<>::Faulted("no remote configuration address is set");
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    std::shared_ptr<WebRequestOperation> op = WebRequest::Get(url);
    // Capturing op keeps the request alive while the task runs. The step uses this object, so it
    // must outlive the running task.
    inFlight_ = std::make_shared<SdkTask<>>([this, op](SdkTask<>& task) {
        if (op->isDone()) OnFetchDone(task, *op);
    });
    return inFlight_;
}

// Starts from failure so that the early returns need not set it again. A failed fetch leaves
// fetched_, hasFetched_ and fetchTime as they were, so values from an earlier fetch can still be
// activated.
void RemoteConfig::OnFetchDone(SdkTask<>& task, const WebRequestOperation& op) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    // Must come before FailureOf, which would turn a 429 into a fault.
    if (op.responseCode == 429) {
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        info_.throttledEndTime = std::chrono::system_clock::now() + kThrottleTime;
        return task.Complete();
    }
    if (const std::string why = FailureOf(op); !why.empty()) return task.Fault(why);
    Entries entries;
    if (const std::string why = EntriesFromBody(op.text, entries); !why.empty()) return task.Fault(why);
    fetched_.clear();
    for (auto& [key, value] : entries) fetched_.emplace(std::move(key), std::move(value));
    hasFetched_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = std::chrono::system_clock::now();
    task.Complete();
}

// A transfer stopped at a 302 reads "redirect refused (HTTP 302)" with the transfer's error, while
// a finished one with status 404 reads "HTTP status 404".
std::string RemoteConfig::FailureOf(const WebRequestOperation& op) {
    const long code = op.responseCode;
    if (op.result == WebRequestOperation::Result::ConnectionError) {
        // curl stops on a redirect it may not follow with that redirect's status as the last one.
        if (code >= 300 && code < 400) return "redirect refused (HTTP " + std::to_string(code) + "): " + op.error;
        return "no answer: " + op.error;
    }
    if (op.result != WebRequestOperation::Result::Success || code < 200 || code >= 300)
        return "HTTP status " + std::to_string(code);
    return {};
}

// False both before the first good fetch and when the fetched values equal the active ones.
// Copying instead of moving keeps fetched_ intact for that comparison on the next call.
std::shared_ptr<SdkTask<bool>> RemoteConfig::ActivateAsync() {
    if (!hasFetched_ || fetched_ == active_) return SdkTask<bool>::Completed(false);
    active_ = fetched_;
    return SdkTask<bool>::Completed(true);
}

std::vector<std::string> RemoteConfig::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(active_.size() + defaults_.size());
    for (const auto& [k, v] : active_) keys.push_back(k);
    for (const auto& [k, v] : defaults_)
        if (!active_.count(k)) keys.push_back(k);
    return keys;
}

// A default counts as found too, so the flag does not tell which map the value came from.
ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, true};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, true};
    return {};
}

// The size is checked first, so an oversized body is not parsed. Members are gathered in a local
// list and moved to out only at the end, which leaves out untouched on each refusal. Text values
// keep their JSON quotes: a member "a" holding "x" is stored as three characters, not one.
std::string RemoteConfig::EntriesFromBody(std::string_view text, Entries& out) {
    if (text.size() > kMaxAnswerBytes)
        return "answer of " + std::to_string(text.size()) + " bytes is over the " + std::to_string(kMaxAnswerBytes) +
               " byte limit";
    std::string error;
    std::optional<Json> body = ParseJson(text, &error);
    if (!body) return "answer is not JSON: " + error;
    if (!body->is_object()) return "answer is not a JSON object";
    Entries entries;
    for (const auto& [key, value] : body->items()) entries.emplace_back(key, DumpJson(value));
    out = std::move(entries);
    return "";
}

// Also lifts a running throttle and forgets an address given to SetUrl, so the build setting
// applies again.
void RemoteConfig::Reset() { *this = RemoteConfig(); }
