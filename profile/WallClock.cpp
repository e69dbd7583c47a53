/*
 * Converts between second counts and calendar fields with integer arithmetic alone, and hands out
 * the current time from a replaceable source. DaysFromCivil and CivilFromSeconds are inverses of
 * each other; the formatting methods use the second, while parsing checks its fields and then goes
 * through FromFields to the first. UtcNow and LocalNow both read the time through Now, which
 * consults one Source shared by the whole process and held without a lock. ManualWallClock puts
 * itself into that Source for as long as it lives.
 */
#include "profile/WallClock.h"

#include <ctime>
#include <fmt/format.h>

namespace {

struct Source {
    std::function<WallClock::TimePoint()> now;
    std::chrono::minutes offset{0};
};

// A function-local static is built on first use, so code that runs during static initialisation
// can already ask for the time.
Source& source() {
    static Source s;
    return s;
}

constexpr int64_t kDay = 86400;

// Days from 1970-01-01 to year/month/day of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end: 2024-02-29 becomes
    // day 365 of year 2023.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down: year -1
    // lands in era -1 with yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The -3 wraps around in unsigned arithmetic and the sum wraps back to m - 3, so March is 0
    // and February is 11.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 is the day count of 1970-01-01 from 0000-03-01. For
    // that date era is 4 and doe 135080, and 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Fields {
    int year, month, day, hour, minute, second;
};

Fields CivilFromSeconds(int64_t secs) {
    int64_t days = secs / kDay;
    int64_t rem = secs % kDay;
    // Before 1970 the remainder is negative. Second -1 gives day 0 and rem -1, corrected to day -1
    // and rem 86399, which is 23:59:59 on 1969-12-31.
    if (rem < 0) { rem += kDay; --days; }
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 145999 and so yields year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the previous March-based year, so they get their
    // calendar year back here.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d),
            static_cast<int>(rem / 3600), static_cast<int>(rem % 3600 / 60), static_cast<int>(rem % 60)};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12, as it indexes the table unchecked.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` digits at text[pos].
std::optional<int> Digits(std::string_view text, size_t pos, size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    int v = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

std::optional<CivilTime> ParseFields(std::string_view text, bool withTime) {
    const size_t expected = withTime ? 19 : 10;
    // The length test comes first, which keeps the fixed positions read here and below inside the
    // text.
    if (text.size() != expected || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    // The month range is tested before DaysInMonth indexes with it. 2024-02-29 passes and
    // 2023-02-29 is refused.
    if (!y || !mo || !d || *mo < 1 || *mo > 12 || *d < 1 || *d > DaysInMonth(*y, *mo)) return std::nullopt;
    int h = 0, mi = 0, s = 0;
    if (withTime) {
        if (text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
        auto hh = Digits(text, 11, 2), mm = Digits(text, 14, 2), ss = Digits(text, 17, 2);
        if (!hh || !mm || !ss || *hh > 23 || *mm > 59 || *ss > 59) return std::nullopt;
        h = *hh; mi = *mm; s = *ss;
    }
    return CivilTime::FromFields(*y, *mo, *d, h, mi, s);
}

}  // namespace

CivilTime CivilTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
    return {DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kDay +
            hour * 3600 + minute * 60 + second};
}

CivilTime CivilTime::StartOfDay() const {
    int64_t days = seconds / kDay;
    // Rounds down before 1970 too: second -1 belongs to the day starting at -86400.
    if (seconds % kDay < 0) --days;
    return {days * kDay};
}

std::string CivilTime::DateText() const {
    auto f = CivilFromSeconds(seconds);
    return fmt::format("{:04}-{:02}-{:02}", f.year, f.month, f.day);
}

std::string CivilTime::DateTimeText() const {
    auto f = CivilFromSeconds(seconds);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

std::optional<CivilTime> CivilTime::ParseDate(std::string_view text) { return ParseFields(text, false); }
std::optional<CivilTime> CivilTime::ParseDateTime(std::string_view text) { return ParseFields(text, true); }

WallClock::TimePoint WallClock::Now() {
    auto& s = source();
    return s.now ? s.now() : std::chrono::system_clock::now();
}

CivilTime WallClock::UtcNow() {
    return {std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count()};
}

CivilTime WallClock::LocalNow() {
    auto& s = source();
    const CivilTime utc = UtcNow();
    // A replaced source also replaces the zone, so the result does not depend on the machine's
    // settings.
    if (s.now) return {utc.seconds + std::chrono::duration_cast<std::chrono::seconds>(s.offset).count()};
    const std::time_t t = static_cast<std::time_t>(utc.seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return CivilTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

void WallClock::SetSource(std::function<TimePoint()> now, std::chrono::minutes utcOffset) {
    source() = {std::move(now), utcOffset};
}

void WallClock::Reset() { source() = {}; }

ManualWallClock::ManualWallClock(CivilTime utcStart, std::chrono::minutes utcOffset) {
    Set(utcStart);
    // The lambda captures this, so the object must stay where it is while installed; copying is
    // deleted for that reason.
    WallClock::SetSource([this] { return now_; }, utcOffset);
}

// Goes back to the system clock, not to a source that was set earlier.
ManualWallClock::~ManualWallClock() { WallClock::Reset(); }

void ManualWallClock::Set(CivilTime utc) { now_ = WallClock::TimePoint{std::chrono::seconds{utc.seconds}}; }
