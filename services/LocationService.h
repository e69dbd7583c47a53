#pragma once
// The player's country and a trusted current time. At start the service asks an IP-geolocation
// service for the country and time zone of the device's public address (falling back to the
// country of the system language), then a world-time service for the current UTC time in that
// zone. The results stay here for whoever asks; nothing waits for them, and nothing retries by
// itself: a later RefeshLocation repeats only what is still missing.
#include <functional>
#include <optional>
#include <string>

#include "core/SingletonMono.h"
#include "platform/engine/Coroutine.h"
#include "services/Location.h"
#include "services/WorldTimeData.h"

class LocationService : public SingletonMono<LocationService> {
public:
    static inline const std::string COUNTRY_CODE_JAPAN = "JP";
    static inline const std::string COUNTRY_CODE_CHINA = "CN";
    static inline const std::string COUNTRY_CODE_VN = "VN";
    static inline const std::string COUNTRY_CODE_ERROR = "error";

    // Left empty, Awake builds them from the build settings geolocation_base_url ("/json") and
    // world_time_base_url ("/api/timezone/"). A setting left empty leaves its lookup unconfigured:
    // no request, one log line, and the lookup fails. The Web variants are kept but not used.
    std::string serverURL;
    std::string serverWebURL;
    std::string worldTimeURL;
    std::string worldTimeWebURL;
    std::string functionName;  // appended to serverURL

    std::string countryCode;
    std::string languageCountryCode;
    std::string timezone;
    std::function<void()> OnGetWorldTimeCompletedAction;
    bool isInit = false;              // a location answer succeeded
    bool isWorldTimeSuccess = false;  // a world time has been obtained

    void Awake() override;
    void Start() override;

    // Runs the lookups that are still missing.
    void RefeshLocation();
    // countryCode, or the language's code while no country is known.
    std::string GetCountryCode();
    // One location lookup: the answer's country code, else languageCountryCode.
    void GetLocation(std::function<void(const std::string&)> callback);
    // The world time at the moment of the answer (a snapshot, not advanced).
    const std::optional<WorldTimeData::TimePoint>& CurWorldTime() const { return curWorldTime; }

    // A zone name from an answer goes into a URL path: only names shaped like "Area/City_Name"
    // (letters, digits, '_', '-', '+', single '/' between parts) are accepted.
    static bool IsTimeZoneName(const std::string& name);

private:
    Coroutine LocationLookup(std::function<void(std::optional<Location>)> callback);
    Coroutine WorldTimeLookup(std::function<void(std::optional<WorldTimeData>)> callback);
    // Stores the answer's time; false when there is none.
    bool TakeWorldTime(const std::optional<WorldTimeData>& answer);

    std::optional<WorldTimeData::TimePoint> curWorldTime;
};
