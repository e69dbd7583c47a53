#pragma once
// Stand-in for the engine's own analytics service: custom events with the caller's parameters.
#include <string>

#include "platform/sdk/analytics/EventParams.h"

class EngineAnalytics {
public:
    static void CustomEvent(const std::string& name, const EventParams* params);
};
