#pragma once
// Stand-in for the remote-configuration service. A fetch is an HTTP GET of the
// `remote_config_url` build setting answering one JSON object of key -> value; each value's raw
// JSON text is what the service hands out as that key's text. Fetched values become active only
// through ActivateAsync.
//
// Outcomes of a fetch:
//   HTTP 429                             -> task completes; info: failure, throttled for 60 s
//                                           (fetches before then complete at once, throttled)
//   no address set, no answer (timeout, refused connection or redirect, body over the transfer
//   cap), any other status than 2xx, an answer over 1 MiB, not JSON or not an object
//                                        -> the task faults with the reason as its error text
//                                           (info: failure, reason error)
//   a JSON object                        -> task completes; info: success with the fetch time
//   asked again while one is in flight   -> completes at once; info: pending
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/JsonObjectMap.h"
#include "platform/engine/WebRequest.h"
#include "platform/sdk/remoteconfig/SdkTask.h"

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus s);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    using TimePoint = std::chrono::system_clock::time_point;
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    TimePoint fetchTime{};         // of the last successful fetch
    TimePoint throttledEndTime{};  // fetches are refused until then
};

struct ConfigValue {
    std::string StringValue;  // raw JSON text of the value; empty for an unknown key
    bool found = false;
};

class RemoteConfig {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    static RemoteConfig& DefaultInstance();
    static std::shared_ptr<SdkTask<DependencyStatus>> CheckAndFixDependenciesAsync();

    std::shared_ptr<SdkTask<>> SetDefaultsAsync(Entries defaults);
    // cacheExpiration 0: always ask the server.
    std::shared_ptr<SdkTask<>> FetchAsync(std::chrono::seconds cacheExpiration);
    const ConfigInfo& Info() const { return info_; }
    // Result: whether anything new became active.
    std::shared_ptr<SdkTask<bool>> ActivateAsync();
    // Active keys in the server's order, then defaults not among them.
    std::vector<std::string> Keys() const;
    ConfigValue GetValue(const std::string& key) const;

    // The address fetched; defaults to the build setting. Empty: fetches fault at once.
    void SetUrl(std::string url) { url_ = std::move(url); urlSet_ = true; }
    // Tests: back to a fresh service.
    void Reset();

    // A fetched body as the service keeps it: each member of the JSON object with its value's raw
    // text. False (and `out` untouched) when the body is not a JSON object.
    static std::string EntriesFromBody(std::string_view body, Entries& out);  // empty, or why the body is refused

    static constexpr std::chrono::seconds kThrottleTime{60};
    // A larger answer is no configuration but a fault (or an error page).
    static constexpr size_t kMaxAnswerBytes = 1u << 20;

private:
    void OnFetchDone(SdkTask<>& task, const WebRequestOperation& op);
    // Why the transfer itself failed; empty when it brought a 2xx answer.
    static std::string FailureOf(const WebRequestOperation& op);
    std::string Url() const;

    // Kept in the server's order, found by key in constant time (a fetch may bring many keys).
    using Values = JsonObjectMap<std::string, std::string>;

    ConfigInfo info_;
    Values defaults_, fetched_, active_;
    bool hasFetched_ = false;
    std::shared_ptr<SdkTask<>> inFlight_;
    std::string url_;
    bool urlSet_ = false;
};
