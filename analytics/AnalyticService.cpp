/*
 * Sends each named event to the back ends its module value selects and turns paid impressions into
 * revenue events. LogEvent is the common path: it writes a log line, asks RouteOf for the route
 * and calls one sender per selected back end. The attribution sender depends on
 * isInitAppFlyerSuccess: while it is off, events go into a queue, and turning it on replays them
 * through the same sender. SendEvent fans one impression out into reports, and the running total
 * per ad format is kept in PlayerPrefs, so it carries over between sessions.
 */
#include "analytics/AnalyticService.h"

#include <exception>

#include "analytics/FireEventManager.h"
#include "analytics/FirebaseManager.h"
#include "analytics/TrackingName.h"
#include "data/ProgressionMapManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SecretMask.h"
#include "platform/sdk/analytics/EngineAnalytics.h"
#include "profile/WallClock.h"

void AnalyticService::Awake() {
    SingletonMono<AnalyticService>::Awake();
    // This check has to follow the base Awake and precede the subscriptions: a duplicate that
    // subscribed would send each level event a second time.
    if (!gameObject()->IsAlive()) return;  // a second copy, on its way out
    // The ladder sits below analytics and only announces its levels; they go out from here.
    ProgressionMapManager::levelStarted.Subscribe(this, [](int level) { FireEventManager::StartLevel(level); });
    ProgressionMapManager::levelPassed.Subscribe(this, [](int level) { FireEventManager::PassLevel(level); });
}

// eventData may be null, which means an event without parameters. The pointer is needed only
// during the call, because an event that has to wait is copied.
void AnalyticService::LogEvent(const std::string& customEventName, const EventParams* eventData, ANALYTIC_MODULE type) {
    std::string description;
    if (eventData)
        for (const auto& [key, value] : *eventData) {
            const std::string shown = value.IsNull() ? "null" : value.ToText();
            // Masking applies to the log text only; the back ends below receive the original
            // values.
            description += "PARA NAME: " + key + " - PARA VALUE: " + (IsAdUnitParameter(key) ? MaskAdUnitId(shown) : shown) + " ||";
        }
    Debug::Log("EventName: " + customEventName + " | " + description);

    const AnalyticRoute route = RouteOf(type);
    if (route.engine) UnityLogEvent(customEventName, eventData);
    if (route.analytics) FirebaseLogEvent(customEventName, eventData);
    if (route.attribution) AppsFlyerLogEvent(customEventName, eventData);
}

// Reads the list in pairs with i on the value and i - 1 on the key, so an odd last element is
// ignored. A key that is not text, or a repeated key, cancels the whole event, while an empty key
// or a null value drops just its pair: "level", 3, "", 1, "mode", null sends only level = 3.
void AnalyticService::LogNormalAnalyticMultipleKeyValue(const std::string& name, const std::vector<EventValue>& list) {
    EventParams params;
    for (size_t i = 1; i < list.size(); i += 2) {
        const EventValue& key = list[i - 1];
        if (!key.IsText()) {
            Debug::LogError("Something wrong while parsing parameter: element " + std::to_string(i - 1) + " is not a text key");
            return;
        }
        // Relies on the IsText() check above; std::get throws when the variant holds another type.
        const std::string& k = std::get<std::string>(key.storage());
        if (k.empty() || list[i].IsNull()) continue;
        if (!params.Add(k, list[i])) {
            Debug::LogError("Something wrong while parsing parameter: duplicate key " + k);
            return;
        }
    }
    // Also reached when every pair was skipped; the event then goes out with an empty parameter
    // set.
    LogEvent(name, &params, ANALYTIC_MODULE::FIREBASE);
}

void AnalyticService::UnityLogEvent(const std::string& name, const EventParams* eventData) {
    EngineAnalytics::CustomEvent(name, eventData);
}

void AnalyticService::FirebaseLogEvent(const std::string& name, const EventParams* eventData) {
    // Only the event name is adapted here; parameter keys and values are passed on as they are.
    const std::string validated = ValidateFirebaseName(name);
    if (eventData) FirebaseManager::LogEvent(validated, *eventData);
    else FirebaseManager::LogEvent(validated);
}

void AnalyticService::AppsFlyerLogEvent(const std::string& name, const EventParams* para) {
    if (!isInitAppFlyerSuccess) {
        // The parameters are copied because the caller's object may be gone by the time of the
        // replay. The APPSFLYER type picks the queue and also narrows a combined route, so the
        // replay does not send the event to the other back ends again.
        StoreFailedEvent({name, para ? std::optional<EventParams>(*para) : std::nullopt, ANALYTIC_MODULE::APPSFLYER});
        return;
    }
    if (para) {
        // The buffer is a member reused between events; without clearing, the previous event's
        // parameters would be sent along.
        paraConvert.clear();
        // A null has no text to send; it is left out like the analytics back end leaves it out.
        for (const auto& [key, value] : *para)
            if (!value.IsNull()) paraConvert.emplace_back(key, value.ToText());
        Attribution::SendEvent(name, paraConvert);
        return;
    }
    try {
        // An event without parameters goes out with one fixed pair. If this send throws, the error
        // is logged and the event is not queued again.
        Attribution::SendEvent(name, {{"test", "test"}});
    } catch (const std::exception& e) {
        Debug::LogError(std::string("AF TrackRichEvent messageError: ") + e.what());
    }
}

std::string AnalyticService::ValidateFirebaseName(std::string name) {
    return FirebaseManager::ValidateFirebaseName(std::move(name));
}

void AnalyticService::IsInitAppFlyerSuccess(bool ready) {
    // The flag must be set before the replay, which returns at once while it is off. Passing false
    // makes later events wait again.
    isInitAppFlyerSuccess = ready;
    if (ready) ReSendEventFailedAppflyerEventQueue();
}

void AnalyticService::StoreFailedEvent(AnalycticEventData data) {
    // Only the three single-back-end values have a queue. Any other value, combined ones included,
    // reaches the default and the event is dropped.
    switch (data.type) {
        case ANALYTIC_MODULE::FACEBOOK: facebookEventQueue.push_back(std::move(data)); break;
        case ANALYTIC_MODULE::APPSFLYER: appFlyerEventQueue.push_back(std::move(data)); break;
        case ANALYTIC_MODULE::FIREBASE: firebaseEventQueue.push_back(std::move(data)); break;
        default: break;
    }
}

void AnalyticService::ReSendEventFailedAppflyerEventQueue() {
    // Before the flag is on the sink would only queue each event again.
    if (!isInitAppFlyerSuccess) return;
    while (!appFlyerEventQueue.empty()) {
        // The event is moved out and removed before it is sent, so the send never works on an
        // element still in the queue. Taking from the front keeps the order in which events were
        // stored.
        AnalycticEventData data = std::move(appFlyerEventQueue.front());
        appFlyerEventQueue.pop_front();
        AppsFlyerLogEvent(data.eventName, data.eventData ? &*data.eventData : nullptr);
    }
}

// Unlike the attribution replay this checks no ready flag; calling it sends whatever is held
// straight away.
void AnalyticService::ReSendEventFailedFirebaseEventQueue() {
    while (!firebaseEventQueue.empty()) {
        AnalycticEventData data = std::move(firebaseEventQueue.front());
        firebaseEventQueue.pop_front();
        FirebaseLogEvent(data.eventName, data.eventData ? &*data.eventData : nullptr);
    }
}

void AnalyticService::SendEvent(const ImpressionData& data) {
    SendEventAppsflyerRevenue(data);
    SendEventRealtime(data);
    SendEventThreshold(data);
}

void AnalyticService::SendEventAppsflyerRevenue(const ImpressionData& data) {
    // The comparison is exact and case-sensitive; every other platform text, an empty one
    // included, is reported as AppLovin MAX.
    const int mediation = data.AdPlatform == "Ironsource" ? Attribution::kMediationIronSource
                                                          : Attribution::kMediationApplovinMax;
    // The currency is fixed, so data.Revenue has to be in US dollars already, in whole units and
    // not in micros.
    Attribution::LogAdRevenue(data.NetworkName, mediation, data.Revenue, "USD",
                              {{"ad_unit", data.AdUnitIdentifier},
                               {"country", data.CountryCode},
                               {"placement", data.Placement},
                               {"ad_type", data.AdFormat}});
}

// value is separate from data.Revenue because the realtime events report one impression and the
// threshold event reports an accumulated total. The other fields always describe the impression at
// hand.
EventParams AnalyticService::RevenueParams(const ImpressionData& data, double value) {
    return EventParams{{"ad_platform", data.AdPlatform},     {"ad_source", data.NetworkName},
                       {"ad_unit_name", data.AdUnitIdentifier}, {"currency", "USD"},
                       {"value", value},                      {"placement", data.Placement},
                       {"country_code", data.CountryCode},    {"ad_format", data.AdFormat}};
}

void AnalyticService::SendEventRealtime(const ImpressionData& data) {
    const EventParams params = RevenueParams(data, data.Revenue);
    LogEvent("ad_impression", &params, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    LogEvent("ad_impression_revenue", &params, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
}

void AnalyticService::SendEventThreshold(const ImpressionData& data) {
    // Each ad format has its own total and time: the format "Interstitial" uses the key
    // "revenueAdInterstitial".
    const std::string revenueKey = kRevenueKey + data.AdFormat;
    const std::string timeKey = kRevenueTimeKey + data.AdFormat;
    // Every tab of the game adds to the same totals: add to the stored one.
    PlayerPrefs::Reread(revenueKey);
    PlayerPrefs::Reread(timeKey);
    // The sum is made in double, but the total is stored as a float between impressions.
    const double total = static_cast<double>(PlayerPrefs::GetFloat(revenueKey, 0.f)) + data.Revenue;
    const std::string nowText = WallClock::LocalNow().DateTimeText();
    const bool dayPassed = CheckConditionDay(PlayerPrefs::GetString(timeKey, nowText), 1);
    // Either condition sends the whole total, this impression included. A stored 0.75 plus 0.5
    // sends 1.25 and restarts from 0, with no remainder carried over; on a new day a total below
    // the threshold is sent as well.
    if (total >= kRevenueThreshold || dayPassed) {
        const EventParams params = RevenueParams(data, total);
        LogEvent("ad_impression_threshold", &params, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
        // The cleared total is saved before the new time. If the run ends between the two saves,
        // the revenue already reported is not counted again.
        PlayerPrefs::SetFloat(revenueKey, 0.f);
        PlayerPrefs::Save();
        PlayerPrefs::SetString(timeKey, nowText);
        PlayerPrefs::Save();
    } else {
        PlayerPrefs::SetFloat(revenueKey, static_cast<float>(total));
        PlayerPrefs::Save();
    }
}

bool AnalyticService::CheckConditionDay(const std::string& stringTimeCheck, double maxDays) {
    if (stringTimeCheck.empty()) return false;
    auto when = CivilTime::ParseDateTime(stringTimeCheck);
    // Counting this as passed lets SendEventThreshold replace the unreadable text with a valid
    // time, so the warning does not come back with each impression.
    if (!when) {
        Debug::LogWarning("[Analytics] stored date-time \"" + stringTimeCheck + "\" does not parse; counting a day as passed");
        return true;
    }
    // Days are counted from midnight of the stored day, not from the stored time. Something stored
    // on Monday at 23:50 passes a limit of 1 at Tuesday 00:00, ten minutes later.
    return WallClock::LocalNow().DaysSince(when->StartOfDay()) >= maxDays;
}

void AnalyticService::OnFullAds_Ready() { LogEvent(TrackingName::fullads_show_ready, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnFullAds_NotReady() { LogEvent(TrackingName::fullads_show_notready, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnFullAds_Timeout() { LogEvent(TrackingName::fullads_load_timeout, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnFullAds_Load_Failed() { LogEvent(TrackingName::fullads_load_failed, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnFullAds_Failed() { LogEvent(TrackingName::fullads_show_failed, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnFullAds_Show() {
    LogEvent(TrackingName::fullads_show, ANALYTIC_MODULE::FIREBASE);
    // A second, separately named event goes to the wider module value, while the tracking event
    // above stays with FIREBASE. The temporary parameters live until the call returns, which is
    // enough because a queued event keeps its own copy.
    LogEvent("event_interstitial_ad_impression",
             EventParams{{"event_interstitial_ad_impression", "event_interstitial_ad_impression"}},
             ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
}
void AnalyticService::OnFullAds_Finish() { LogEvent(TrackingName::fullads_finish, ANALYTIC_MODULE::FIREBASE); }
// Like the show, a click is sent twice: once as the tracking event and once under a name for the
// wider module value.
void AnalyticService::OnFullAds_Click() {
    LogEvent(TrackingName::fullads_click, ANALYTIC_MODULE::FIREBASE);
    LogEvent("event_interstitial_ad_clicked", EventParams{{"interstitial_ad_clicked", "interstitial_ad_clicked"}},
             ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
}
// The video ad events from here on go to FIREBASE alone; their show and click have no second event
// as the full-screen ones do.
void AnalyticService::OnVideoAds_Ready() { LogEvent(TrackingName::videoads_show_ready, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnVideoAds_NotReady() { LogEvent(TrackingName::videoads_show_not_ready, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnVideoAds_Timeout() { LogEvent(TrackingName::videoads_load_timeout, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnVideoAds_Load_Failed() { LogEvent(TrackingName::videoads_load_failed, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnVideoAds_Failed() { LogEvent(TrackingName::videoads_show_failed, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnVideoAds_Show() { LogEvent(TrackingName::videoads_show, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnVideoAds_Finish() { LogEvent(TrackingName::videoads_finish, ANALYTIC_MODULE::FIREBASE); }
void AnalyticService::OnVideoAds_Click() { LogEvent(TrackingName::videoads_click, ANALYTIC_MODULE::FIREBASE); }
