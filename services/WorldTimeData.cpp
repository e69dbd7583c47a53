/*
 * Reads the world-time answer and converts its date-time text to a UTC moment. FromJson only
 * copies the strings, so a bad date shows up later, in ParseDateTime. That parser moves a single
 * cursor through the text with Digits and Expect and refuses the whole text at the first mismatch.
 */
#include "services/WorldTimeData.h"

#include "platform/engine/Json.h"

namespace {
// Reads exactly `count` digits at `at`.
bool Digits(std::string_view s, size_t& at, size_t count, int& out) {
    // The cursor advances only on success, but out may hold a partial value after a failure.
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = s[at + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool Expect(std::string_view s, size_t& at, char c) {
    if (at >= s.size() || s[at] != c) return false;
    ++at;
    return true;
}
}  // namespace

std::optional<WorldTimeData> WorldTimeData::FromJson(std::string_view text, std::string* error) {
    std::optional<Json> json = ParseJson(text, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        if (error) *error = "the answer is not a JSON object";
        return std::nullopt;
    }
    WorldTimeData d;
    d.utc_datetime = GetString(*json, "utc_datetime").value_or("");
    d.datetime = GetString(*json, "datetime").value_or("");
    return d;
}

std::optional<WorldTimeData::TimePoint> WorldTimeData::ParseDateTime(std::string_view s) {
    using namespace std::chrono;
    size_t at = 0;
    // Left unset because the checks below return before any of them is used unread.
    int y, mo, d, h, mi, sec;
    if (!Digits(s, at, 4, y) || !Expect(s, at, '-') || !Digits(s, at, 2, mo) || !Expect(s, at, '-') ||
        !Digits(s, at, 2, d))
        return std::nullopt;
    if (at >= s.size() || (s[at] != 'T' && s[at] != 't' && s[at] != ' ')) return std::nullopt;
    ++at;
    if (!Digits(s, at, 2, h) || !Expect(s, at, ':') || !Digits(s, at, 2, mi) || !Expect(s, at, ':') ||
        !Digits(s, at, 2, sec))
        return std::nullopt;
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;

    int64_t micros = 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
        // The first fraction digit is worth 100000 microseconds, so ".5" gives 500000. After six
        // digits scale reaches 0 and further ones are read but dropped: ".123456789" keeps 123456.
        int64_t scale = 100000;
        size_t digits = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            if (scale > 0) micros += (s[at] - '0') * scale;
            scale /= 10;
            ++at;
            ++digits;
        }
        // A dot with no digit after it is refused.
        if (digits == 0) return std::nullopt;
    }

    int offsetMinutes = 0;
    if (at < s.size()) {
        const char sign = s[at];
        if (sign == 'Z' || sign == 'z') {
            ++at;
        } else if (sign == '+' || sign == '-') {
            ++at;
            int oh, om;
            if (!Digits(s, at, 2, oh) || !Expect(s, at, ':') || !Digits(s, at, 2, om) || oh > 23 || om > 59)
                return std::nullopt;
            // The sign applies to the minutes as well: "-05:30" is -330.
            offsetMinutes = (sign == '+' ? 1 : -1) * (oh * 60 + om);
        } else {
            return std::nullopt;
        }
    }
    // Anything left after the zone makes the whole text invalid.
    if (at != s.size()) return std::nullopt;

    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Catches month 13 or February 30 before the date is converted to days.
    if (!date.ok()) return std::nullopt;
    const TimePoint local = sys_days(date) + hours(h) + minutes(mi) + seconds(sec) + microseconds(micros);
    // Local time is UTC plus the offset, so the offset is subtracted: 12:00 at +02:00 is 10:00
    // UTC, and 12:00 at -05:30 is 17:30 UTC.
    return local - minutes(offsetMinutes);
}
