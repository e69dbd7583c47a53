#pragma once
// The single entry for analytics events. A caller names the event, optionally gives parameters and
// picks the back ends with an ANALYTIC_MODULE value; the router logs the event, adapts the
// parameters to each back end, holds attribution events until the attribution service is ready
// (and delivers them, in order, the moment it is), and turns paid ad impressions into revenue
// reports and the per-format threshold event.
#include <deque>
#include <string>
#include <vector>

#include "analytics/ANALYTIC_MODULE.h"
#include "analytics/AnalycticEventData.h"
#include "analytics/ImpressionData.h"
#include "core/SingletonMono.h"
#include "platform/sdk/analytics/Attribution.h"
#include "platform/sdk/analytics/EventParams.h"

class AnalyticService : public SingletonMono<AnalyticService> {
public:
    void Awake() override;

    void LogEvent(const std::string& customEventName, const EventParams* eventData, ANALYTIC_MODULE type);
    void LogEvent(const std::string& customEventName, const EventParams& eventData, ANALYTIC_MODULE type) {
        LogEvent(customEventName, &eventData, type);
    }
    void LogEvent(const std::string& customEventName, ANALYTIC_MODULE type) { LogEvent(customEventName, nullptr, type); }

    // key, value, key, value, ... sent with FIREBASE. Empty keys and null values are skipped.
    void LogNormalAnalyticMultipleKeyValue(const std::string& name, const std::vector<EventValue>& list);

    void UnityLogEvent(const std::string& name, const EventParams* eventData);
    void FirebaseLogEvent(const std::string& name, const EventParams* eventData);
    void AppsFlyerLogEvent(const std::string& name, const EventParams* para);
    void FacebookLogEvent(const std::string& name, const EventParams* para) {}

    static std::string ValidateFirebaseName(std::string name);
    std::string GetAppsFlyerId() const { return Attribution::GetDeviceId(); }

    bool IsInitAppFlyerSuccess() const { return isInitAppFlyerSuccess; }
    // Turning the flag on delivers every held attribution event, oldest first.
    void IsInitAppFlyerSuccess(bool ready);

    void StoreFailedEvent(AnalycticEventData data);
    void ReSendEventFailedAppflyerEventQueue();
    void ReSendEventFailedFirebaseEventQueue();
    const std::deque<AnalycticEventData>& appFlyerEventQueueView() const { return appFlyerEventQueue; }

    // Paid impression: attribution revenue report, the two realtime events, then the threshold event.
    void SendEvent(const ImpressionData& data);
    void SendEventAppsflyerRevenue(const ImpressionData& data);
    void SendEventRealtime(const ImpressionData& data);
    void SendEventThreshold(const ImpressionData& data);
    // True when the local calendar day of `stringTimeCheck` began at least maxDays ago; a text that
    // does not parse counts as passed, an empty one as not.
    static bool CheckConditionDay(const std::string& stringTimeCheck, double maxDays);

    static inline const std::string kRevenueKey = "revenueAd";
    static inline const std::string kRevenueTimeKey = "time_login_check_rev";
    static constexpr double kRevenueThreshold = 1.0;

    void OnFullAds_Ready();
    void OnFullAds_NotReady();
    void OnFullAds_Timeout();
    void OnFullAds_Load_Failed();
    void OnFullAds_Failed();
    void OnFullAds_Show();
    void OnFullAds_Finish();
    void OnFullAds_Click();
    void OnVideoAds_Ready();
    void OnVideoAds_NotReady();
    void OnVideoAds_Timeout();
    void OnVideoAds_Load_Failed();
    void OnVideoAds_Failed();
    void OnVideoAds_Show();
    void OnVideoAds_Finish();
    void OnVideoAds_Click();

private:
    static EventParams RevenueParams(const ImpressionData& data, double value);

    bool isInitAppFlyerSuccess = false;
    Attribution::TextMap paraConvert;
    std::deque<AnalycticEventData> firebaseEventQueue;
    std::deque<AnalycticEventData> facebookEventQueue;
    std::deque<AnalycticEventData> appFlyerEventQueue;
};
