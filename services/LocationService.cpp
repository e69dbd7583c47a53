/*
 * Finds the player's country and then the world time in two chained web lookups. Start calls
 * RefeshLocation, whose location callback stores the country and time zone and then starts
 * WorldTimeLookup, which reads that stored zone. Both lookups report failure to their callback as
 * nullopt, and the callbacks, not the lookups, write the results to members. isInit and
 * isWorldTimeSuccess record which stage is done and so decide what a later RefeshLocation runs.
 * Awake has to fill in the addresses before either lookup starts.
 */
#include "services/LocationService.h"

#include <memory>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Settings.h"
#include "platform/engine/WebRequest.h"
#include "services/ISystemLanguageExtensions.h"

namespace {
// Empty while the setting names no host: the lookup is not configured.
std::string Endpoint(const char* setting, const char* path) {
    // The paths passed in begin with a slash, so trailing ones are cut from the base to avoid
    // doubling it.
    std::string base = Settings::GetString(setting);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base.empty() ? base : base + path;
}

// Answers are outside text; a log line shows at most the start of one.
std::string ForLog(const std::string& text) {
    constexpr size_t kMax = 1000;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}
}  // namespace

void LocationService::Awake() {
    SingletonMono<LocationService>::Awake();
    // The base Awake has to run first, since this test reads the state it leaves behind.
    if (!gameObject()->IsAlive()) return;  // a second copy, on its way out
    if (serverURL.empty()) serverURL = Endpoint("geolocation_base_url", "/json");
    // Copies the address settled just above, so the order of these lines matters.
    if (serverWebURL.empty()) serverWebURL = serverURL;
    if (worldTimeURL.empty()) worldTimeURL = Endpoint("world_time_base_url", "/api/timezone/");
    if (worldTimeWebURL.empty()) worldTimeWebURL = worldTimeURL;
}

void LocationService::Start() { RefeshLocation(); }

// "Europe/Paris" passes, "../x" fails at its first dot and "A//B" at its second slash. Digits and
// signs are allowed for names such as "Etc/GMT+5".
bool LocationService::IsTimeZoneName(const std::string& name) {
    // The loop cannot notice a slash at the end, because no character follows it, so that case is
    // refused here.
    if (name.empty() || name.size() > 64 || name.front() == '/' || name.back() == '/') return false;
    // True while the current part has no character yet.
    bool partStart = true;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '+';
        if (c == '/') {
            if (partStart) return false;  // "//"
            partStart = true;
            continue;
        }
        if (!plain) return false;  // '.', '%', '?', '#', '@', spaces, anything else
        partStart = false;
    }
    return true;
}

// The callback is taken by value so that it lives in the coroutine's frame across the suspension.
Coroutine LocationService::LocationLookup(std::function<void(std::optional<Location>)> callback) {
    if (serverURL.empty()) {
        // No host named: nothing leaves the device, and it reads as a failed lookup.
        Debug::Log("Location lookup not configured: geolocation_base_url is empty");
        co_await NextFrame();  // answers as a failed request does: never inside the caller's call
        if (callback) callback(std::nullopt);
        co_return;
    }
    std::shared_ptr<WebRequestOperation> request = WebRequest::Get(serverURL + functionName);
    co_await request;
    std::optional<Location> result;
    // Failure and an empty body both leave result empty, so the callback receives nullopt in
    // either case.
    if (request->result == WebRequestOperation::Result::Success) {
        const std::string& text = request->text;
        Debug::Log("Received response from server: " + ForLog(text));
        if (!text.empty()) {
            std::string error;
            result = Location::FromJson(text, &error);
            if (result) Debug::Log("res:: " + result->countryCode);
            else Debug::LogError("GetLocation error:: " + error);
        }
    } else {
        // An HTTP error status counts as a failed lookup, whatever its body says.
        Debug::Log("Error While Sending: " + request->error);
    }
    // Lets go of the request before the callback runs, as the callback may start another lookup.
    request.reset();
    if (callback) callback(std::move(result));
}

Coroutine LocationService::WorldTimeLookup(std::function<void(std::optional<WorldTimeData>)> callback) {
    std::optional<WorldTimeData> result;
    if (worldTimeURL.empty()) {
        Debug::Log("World-time lookup not configured: world_time_base_url is empty");
        co_await NextFrame();
        if (callback) callback(std::move(result));
        co_return;
    }
    const std::string url = worldTimeURL + timezone;
    Debug::LogError("IGetWorldTime url:: " + ForLog(url));
    // The name comes from outside and becomes part of the address, so nothing is requested until
    // it passes. The lines above only build and log the text.
    if (!IsTimeZoneName(timezone)) {
        Debug::LogError("IGetWorldTime error:: the time zone of the location answer is not a zone name");
        if (callback) callback(std::move(result));
        co_return;
    }
    std::shared_ptr<WebRequestOperation> request = WebRequest::Get(url);
    co_await request;
    if (request->result == WebRequestOperation::Result::Success) {
        const std::string& text = request->text;
        Debug::Log("IGetWorldTime from server: " + ForLog(text));
        if (!text.empty()) {
            std::string error;
            result = WorldTimeData::FromJson(text, &error);
            if (result) {
                Debug::Log("IGetWorldTime:: " + ForLog(result->utc_datetime));
                // An answer whose time cannot be read is turned into a failed lookup here, so a
                // result that reaches the callback has a usable utc_datetime.
                if (!WorldTimeData::ParseDateTime(result->utc_datetime)) {
                    Debug::LogError("IGetWorldTime error:: utc_datetime is not a date-time");
                    result.reset();
                }
            } else {
                Debug::LogError("IGetWorldTime error:: " + error);
            }
        }
    } else {
        Debug::Log("Error While Sending: " + request->error);
    }
    request.reset();
    if (callback) callback(std::move(result));
}

// Parses before touching any member: a bad answer leaves an earlier time and the success flag as
// they were.
bool LocationService::TakeWorldTime(const std::optional<WorldTimeData>& answer) {
    if (!answer) return false;
    std::optional<WorldTimeData::TimePoint> time = WorldTimeData::ParseDateTime(answer->utc_datetime);
    if (!time) return false;
    curWorldTime = time;
    isWorldTimeSuccess = true;
    return true;
}

void LocationService::RefeshLocation() {
    if (!isInit) {
        // Set before the lookup starts, so GetCountryCode has a fallback while the answer is still
        // pending.
        languageCountryCode = ISystemLanguageExtensions::ToCountryCode(Application::systemLanguage());
        StartCoroutine(LocationLookup([this](std::optional<Location> location) {
            // A readable answer whose status is not "success" counts as failed too. isInit then
            // stays false, and the next RefeshLocation asks for the location again.
            if (!location || !location->IsSuccess()) {
                Debug::Log("RefeshLocation1:: " + languageCountryCode);
                countryCode = languageCountryCode;
                return;
            }
            Debug::Log("RefeshLocation2:: " + location->countryCode);
            countryCode = location->countryCode;
            // Must be stored before WorldTimeLookup starts below, because that coroutine reads the
            // member.
            timezone = location->timezone;
            isInit = true;
            StartCoroutine(WorldTimeLookup([this](std::optional<WorldTimeData> time) {
                if (!TakeWorldTime(time)) return;
                // The action is taken out of the member before it runs, so it fires once and may
                // install a new one without having it wiped afterwards.
                std::function<void()> action = std::move(OnGetWorldTimeCompletedAction);
                OnGetWorldTimeCompletedAction = nullptr;
                if (action) action();
            }));
        }));
    } else if (!isWorldTimeSuccess) {
        // The location is already known, so only the world time is asked for again, with the time
        // zone stored earlier.
        StartCoroutine(WorldTimeLookup([this](std::optional<WorldTimeData> time) {
            if (TakeWorldTime(time) && OnGetWorldTimeCompletedAction) OnGetWorldTimeCompletedAction();
        }));
    }
}

std::string LocationService::GetCountryCode() {
    Debug::Log("GetCountryCode:: " + countryCode);
    // The fallback also covers a successful answer that carried no country code.
    return countryCode.empty() ? languageCountryCode : countryCode;
}

void LocationService::GetLocation(std::function<void(const std::string&)> callback) {
    // Runs a lookup of its own on every call and leaves countryCode, timezone and isInit
    // untouched.
    StartCoroutine(LocationLookup([this, callback = std::move(callback)](std::optional<Location> location) {
        if (!callback) return;
        // languageCountryCode is filled by RefeshLocation, which Start calls.
        callback(location && location->IsSuccess() ? location->countryCode : languageCountryCode);
    }));
}
