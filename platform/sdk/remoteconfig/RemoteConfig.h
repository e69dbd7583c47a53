#pragma once
// Stand-in for the remote-configuration service. A fetch is an HTTP GET of the
// `remote_config_url` build setting answering one JSON object of key -> value; each value's raw
// JSON text is what the service hands out as that key's text. Fetched values become active only
// through ActivateAsync.
//
// Outcomes of a fetch:
//   no address set, or no connection     -> the task faults (info: failure, reason error)
//   HTTP 429                             -> task completes; info: failure, throttled for 60 s
//                                           (fetches before then complete at once, throttled)
//   other HTTP error, body not an object -> task completes; info: failure, reason error
//   a JSON object                        -> task completes; info: success with the fetch time
//   asked again while one is in flight   -> completes at once; info: pending
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    static bool EntriesFromBody(std::string_view body, Entries& out);

    static constexpr std::chrono::seconds kThrottleTime{60};

private:
    void OnFetchDone(SdkTask<>& task, const WebRequestOperation& op);
    std::string Url() const;

    ConfigInfo info_;
    Entries defaults_, fetched_, active_;
    bool hasFetched_ = false;
    std::shared_ptr<SdkTask<>> inFlight_;
    std::string url_;
    bool urlSet_ = false;
};
