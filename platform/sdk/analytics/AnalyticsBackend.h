#pragma once
// Stand-in for the analytics part of the analytics and remote-configuration service: events with
// typed parameters (64-bit integer, double or text).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class AnalyticsBackend {
public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
};
