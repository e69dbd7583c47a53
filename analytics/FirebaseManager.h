#pragma once
// The analytics and remote-configuration back end. Init checks the service, then fetches the
// remote configuration, turns every active key into one JSON object text (each value's raw text
// verbatim), keeps that text under CONFIG_FIREBASE_LOCAL for the next launch and parses it into a
// settings record when asked. It also converts analytics parameters to the service's typed form.
//
// The text ParseConfig reads: the last fetched JSON kept in the store, else the shipped resource
// "configs/firebaseconfig", else nothing (a record of defaults). A fetch that completes later than
// the boot's wait still updates the stored text, which the next launch reads first.
#include <functional>
#include <string>
#include <vector>

#include "core/SingletonMono.h"
#include "platform/engine/Coroutine.h"
#include "platform/sdk/analytics/AnalyticsBackend.h"
#include "platform/sdk/analytics/EventParams.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"

class FirebaseManager : public SingletonMono<FirebaseManager> {
public:
    static inline const std::string CONFIG_FIREBASE_LOCAL = "CONFIG_FIREBASE_LOCAL";
    static inline const std::string kDefaultsResource = "configs/firebaseconfig";

    // Called with the outcome of a fetch (true: remote values activated and stored). No subscriber in the game.
    static inline std::function<void(bool)> onRemoteConfigFetchComplete;

    bool enableFirebaseRemoteConfig = true;
    bool enableFirebaseAnalytic = true;

    void Init();
    bool IsInitialized() const { return isInitialized; }
    bool IsRemoteConfigFetchComplete() const { return isRemoteConfigFetchComplete; }
    DependencyStatus dependencyStatusValue() const { return dependencyStatus; }

    const std::string& GetDefaultConfig() const { return defaultsConfig; }
    const std::string& DefaultsRemoteConfig() const { return defaultsConfig; }

    // A record filled from the configuration text; all defaults when it is empty or unreadable.
    template <class T>
    T ParseConfig() const {
        if (defaultsConfig.empty()) return T();
        return T::FromConfigText(defaultsConfig);
    }

    // Rebuilds the configuration text from the active values and stores it; false (nothing
    // stored) when it is over the size limit or cannot be built. The log masks ids and keys.
    bool ShowAllConfigs();
    std::string GetRemoteConfigJson() const;

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& para);
    static void LogEvent(const std::string& eventName, const EventParams& para);
    static std::string ValidateFirebaseName(std::string name);

private:
    Coroutine InitRoutine();
    Coroutine RemoteConfigRoutine();
    void LoadDefaultsConfig();

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool isInitialized = false;
    bool isRemoteConfigFetchComplete = false;
    std::string defaultsConfig;
};
