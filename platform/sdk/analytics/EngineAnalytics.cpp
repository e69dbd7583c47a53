/*
 * Records custom events under the "engine" sink; null params are stored as an empty object.
 */
#include "platform/sdk/analytics/EngineAnalytics.h"

#include "platform/sdk/analytics/AnalyticsRecorder.h"

void EngineAnalytics::CustomEvent(const std::string& name, const EventParams* params) {
    AnalyticsRecorder::Record("engine", name, params ? params->ToJson() : Json::object());
}
