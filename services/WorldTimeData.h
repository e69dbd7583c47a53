#pragma once
// The world-time service's answer for one time zone.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

struct WorldTimeData {
    using TimePoint = std::chrono::sys_time<std::chrono::microseconds>;

    std::string utc_datetime;  // "2024-05-01T12:34:56.123456+00:00"
    std::string datetime;      // the same moment in the zone's local time

    // Members by name; an absent or non-text member stays empty. Text that is not a JSON object
    // gives nullopt and the reason in *error.
    static std::optional<WorldTimeData> FromJson(std::string_view text, std::string* error);

    // ISO 8601 date-time: "YYYY-MM-DDTHH:MM:SS", optional fraction (up to microseconds kept), then
    // "Z" or an offset "+HH:MM" / "-HH:MM" (a missing zone reads as UTC). The moment in UTC;
    // nullopt for anything else, including impossible dates.
    static std::optional<TimePoint> ParseDateTime(std::string_view text);
};
