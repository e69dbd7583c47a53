#pragma once
// Calendar time for the profile's first-run date and the revenue day check. The frame clocks in
// Time.h are monotonic and know no dates; this one reads the system clock and the local zone, and
// tests replace both so day changes can be stepped through by hand.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A wall-clock moment without a zone: seconds since 1970-01-01 00:00 of that calendar.
struct CivilTime {
    int64_t seconds = 0;

    static CivilTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    CivilTime StartOfDay() const;
    double DaysSince(CivilTime earlier) const { return static_cast<double>(seconds - earlier.seconds) / 86400.0; }

    // "YYYY-MM-DD"
    std::string DateText() const;
    // "YYYY-MM-DDTHH:MM:SS"
    std::string DateTimeText() const;
    // Accepts exactly the two forms above; nothing else.
    static std::optional<CivilTime> ParseDate(std::string_view text);
    static std::optional<CivilTime> ParseDateTime(std::string_view text);
};

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static CivilTime UtcNow();
    static CivilTime LocalNow();

    // Tests: a fixed source of "now" and a fixed local offset from UTC. Reset() returns to the system.
    static void SetSource(std::function<TimePoint()> now, std::chrono::minutes utcOffset = std::chrono::minutes{0});
    static void Reset();
};

// A clock for tests that only moves when told to.
class ManualWallClock {
public:
    explicit ManualWallClock(CivilTime utcStart, std::chrono::minutes utcOffset = std::chrono::minutes{0});
    ~ManualWallClock();
    ManualWallClock(const ManualWallClock&) = delete;
    ManualWallClock& operator=(const ManualWallClock&) = delete;

    void Advance(std::chrono::seconds by) { now_ += by; }
    void Set(CivilTime utc);

private:
    WallClock::TimePoint now_;
};
