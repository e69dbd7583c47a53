/*
 * Runs the start-up chain for remote configuration and passes analytics events to the back end.
 * Init starts a coroutine that checks dependencies, loads the fallback text, fetches, activates
 * and finally rebuilds the text from the active values. All these steps share defaultsConfig,
 * which keeps its earlier content whenever a fetch fails. Event logging is static and does not
 * look at this state.
 */
#include "analytics/FirebaseManager.h"

#include <exception>

#include <fmt/format.h>

#include "data/FirebaseConfig.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Json.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SecretMask.h"
#include "profile/WallClock.h"

void FirebaseManager::Init() { StartCoroutine(InitRoutine()); }

Coroutine FirebaseManager::InitRoutine() {
    auto check = RemoteConfig::CheckAndFixDependenciesAsync();
    co_await check;
    dependencyStatus = check->result();
    if (dependencyStatus != DependencyStatus::Available) {
        Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(dependencyStatus));
        co_return;
    }
    // Set before the fetch starts, so IsInitialized says the service is usable, not that remote
    // values have arrived; IsRemoteConfigFetchComplete tells that.
    isInitialized = true;
    if (enableFirebaseRemoteConfig) co_await RemoteConfigRoutine();
}

void FirebaseManager::LoadDefaultsConfig() {
    // A stored text wins over the shipped resource because it came from a later fetch. The shipped
    // file is read just when the key is absent.
    if (PlayerPrefs::HasKey(CONFIG_FIREBASE_LOCAL)) defaultsConfig = PlayerPrefs::GetString(CONFIG_FIREBASE_LOCAL);
    else if (auto shipped = ReadAssetText(kDefaultsResource + ".json")) defaultsConfig = *shipped;
    else defaultsConfig.clear();
}

Coroutine FirebaseManager::RemoteConfigRoutine() {
    Debug::Log("Load EnableRemoteConfigModule");
    // Must come before the first wait: callers of ParseConfig can then read the fallback text
    // while the fetch is still running.
    LoadDefaultsConfig();
    RemoteConfig& config = RemoteConfig::DefaultInstance();
    // The service gets an empty set of defaults, since the fallback lives in defaultsConfig as
    // whole text.
    config.SetDefaultsAsync({});
    // A cache age of zero asks for fresh values instead of accepting ones fetched earlier.
    auto fetch = config.FetchAsync(std::chrono::seconds{0});
    co_await fetch;

    if (fetch->IsCanceled() || fetch->IsFaulted()) {
        if (fetch->IsCanceled()) Debug::LogWarning("[RemoteConfig] Fetch canceled.");
        else if (fetch->error().empty()) Debug::LogError("[RemoteConfig] Fetch encountered an error.");
        else Debug::LogError("[RemoteConfig] Fetch encountered an error. Reason: " + fetch->error());
        if (onRemoteConfigFetchComplete) onRemoteConfigFetchComplete(false);
        co_return;
    }
    Debug::Log("[RemoteConfig] Fetch completed successfully!");
    const ConfigInfo& info = config.Info();
    // A fetch task that ended without error can still report a failed or pending fetch, so the
    // status decides. Success alone activates and stores values.
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success: {
            const auto fetchTime = CivilTime{std::chrono::duration_cast<std::chrono::seconds>(
                                                 info.fetchTime.time_since_epoch()).count()};
            Debug::Log(fmt::format("[RemoteConfig] Remote data loaded and ready (last fetch time {}).",
                                   fetchTime.DateTimeText()));
            // Fetched values stay inactive until this finishes; ShowAllConfigs reads the active
            // ones, so calling it earlier would store the previous set.
            auto activate = config.ActivateAsync();
            co_await activate;
            const bool stored = ShowAllConfigs();
            isRemoteConfigFetchComplete = stored;
            if (onRemoteConfigFetchComplete) onRemoteConfigFetchComplete(stored);
            break;
        }
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                const auto until = CivilTime{std::chrono::duration_cast<std::chrono::seconds>(
                                                 info.throttledEndTime.time_since_epoch()).count()};
                Debug::LogError("[RemoteConfig] Fetch throttled until " + until.DateTimeText());
            } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
                Debug::LogError("[RemoteConfig] Fetch failed for unknown reason");
            }
            break;
        case LastFetchStatus::Pending:
            Debug::LogError("[RemoteConfig] Latest Fetch call still pending.");
            break;
    }
}

// Joins the pairs by hand: keys a and b with values 5 and true give {"a":5,"b":true}. Values are
// not quoted or escaped, so each must already be valid JSON text. With no keys the result is an
// empty string, not "{}", which lets ShowAllConfigs tell that there is nothing new.
std::string FirebaseManager::GetRemoteConfigJson() const {
    const RemoteConfig& config = RemoteConfig::DefaultInstance();
    const std::vector<std::string> keys = config.Keys();
    if (keys.empty()) return {};
    std::string json = "{";
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i) json += ",";
        // Quoted as JSON, so a key holding a quote or a backslash cannot break the object.
        json += DumpJson(Json(keys[i])) + ":" + config.GetValue(keys[i]).StringValue;
    }
    json += "}";
    return json;
}

bool FirebaseManager::ShowAllConfigs() {
    try {
        // A text of exactly the limit is still accepted. The check comes before defaultsConfig
        // changes, so a refused text leaves both the memory copy and the stored one as they were.
        const std::string json = GetRemoteConfigJson();
        // Stored, it would be refused at every launch until a later fetch replaced it.
        if (json.size() > FirebaseConfig::kMaxConfigText) {
            Debug::LogError(fmt::format("GetRemoteConfigJson: the fetched configuration ({} bytes) is over the {} byte limit; "
                                        "the stored one is kept",
                                        json.size(), FirebaseConfig::kMaxConfigText));
            return false;
        }
        Debug::Log("ShowAllConfigs::: " + MaskSecretsInJsonText(json));
        // An empty result keeps the current text, which is then written back, and the call still
        // returns true.
        if (!json.empty()) defaultsConfig = json;
        PlayerPrefs::SetString(CONFIG_FIREBASE_LOCAL, defaultsConfig);
        PlayerPrefs::Save();
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("GetRemoteConfigJson: ") + e.what());
        return false;
    }
}

// Turns "level-up now" into "level_up_now". Other characters and the length stay as they are.
std::string FirebaseManager::ValidateFirebaseName(std::string name) {
    for (char& c : name)
        if (c == ' ' || c == '-') c = '_';
    return name;
}

// Exceptions end here as a log line, so a failing analytics call cannot interrupt the game. The
// name is sent as given; the EventParams overload is the one that cleans it.
void FirebaseManager::LogEvent(const std::string& eventName) {
    try {
        AnalyticsBackend::LogEvent(eventName);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Firebase LogEvent Exception:") + e.what());
    }
}

void FirebaseManager::LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& para) {
    try {
        AnalyticsBackend::LogEvent(eventName, para);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Firebase LogEvent Exception:") + e.what());
    }
}

void FirebaseManager::LogEvent(const std::string& eventName, const EventParams& para) {
    const std::string name = ValidateFirebaseName(eventName);
    if (para.empty()) return LogEvent(name);
    std::vector<AnalyticsParameter> converted;
    converted.reserve(para.size());
    for (const auto& [key, value] : para) {
        // A null has no typed form, so it is left out and the rest of the event still goes. If all
        // values are null, the event is sent with an empty list.
        if (value.IsNull()) {
            Debug::LogWarning("LogEvent:: Parameter " + key + " is null");
            continue;
        }
        AnalyticsParameter p{ValidateFirebaseName(key), {}};
        // Numbers keep their type, so 3 goes as an integer and 2.5 as a double; other values go as
        // text.
        if (value.IsInteger()) p.value = value.AsInteger();
        else if (value.IsFloating()) p.value = value.AsDouble();
        else p.value = value.ToText();
        converted.push_back(std::move(p));
    }
    LogEvent(name, converted);
}
