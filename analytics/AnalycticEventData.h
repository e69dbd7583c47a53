#pragma once
// An event held back until its back end can take it.
#include <optional>
#include <string>

#include "analytics/ANALYTIC_MODULE.h"
#include "platform/sdk/analytics/EventParams.h"

class AnalycticEventData {
public:
    std::string eventName;
    std::optional<EventParams> eventData;
    ANALYTIC_MODULE type = ANALYTIC_MODULE::ALL;
};
