#pragma once
// Where the analytics stand-ins put what they receive: each event is appended as one JSON line to
// a file per sink in the data folder ("analytics_<sink>.jsonl") and kept in memory for tests and
// the automation driver.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"

struct RecordedEvent {
    std::string sink;  // "engine", "analytics" or "attribution"
    std::string name;
    Json params;       // an object; empty when the event had none

    Json ToJson() const;
};

class AnalyticsRecorder {
public:
    static constexpr size_t kMaxKept = 10000;  // oldest dropped beyond this

    static void Record(std::string_view sink, std::string name, Json params);

    // Every event still kept, oldest first.
    static const std::deque<RecordedEvent>& All();
    // Events recorded since the previous call.
    static std::vector<RecordedEvent> TakeNew();
    // Forgets everything in memory (the files stay).
    static void Clear();
};
