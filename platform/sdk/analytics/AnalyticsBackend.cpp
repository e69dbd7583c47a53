/*
 * Turns analytics events into JSON records and hands them to AnalyticsRecorder.
 */
#include "platform/sdk/analytics/AnalyticsBackend.h"

#include "platform/sdk/analytics/AnalyticsRecorder.h"

void AnalyticsBackend::LogEvent(const std::string& name) { AnalyticsRecorder::Record("analytics", name, Json::object()); }

void AnalyticsBackend::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Json params = Json::object();
    // Visiting the variant stores each value with its own type; a repeated name keeps the last
    // value.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    AnalyticsRecorder::Record("analytics", name, std::move(params));
}
