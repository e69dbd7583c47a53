/*
 * Writes each event to disk as a JSON line, then keeps it in a bounded in-memory queue. Record
 * also counts the event as unread; TakeNew copies that unread tail out and sets the count back to
 * zero. Queue and count share one static state without a lock, so calls must not overlap.
 */
#include "platform/sdk/analytics/AnalyticsRecorder.h"

#include <cstdio>
#include <filesystem>

#include "platform/engine/DataFolder.h"

namespace {

struct State {
    std::deque<RecordedEvent> events;
    size_t unread = 0;  // how many at the back of `events` TakeNew has not returned yet
};

State& state() {
    static State s;
    return s;
}

// With no data folder, or when the file cannot be opened, the line is skipped and Record still
// keeps the event in memory.
void AppendLine(std::string_view sink, const std::string& line) {
    std::error_code ec;
    const std::filesystem::path dir = DataFolder::Path();
    if (dir.empty()) return;
    std::filesystem::create_directories(dir, ec);
    const auto file = dir / ("analytics_" + std::string(sink) + ".jsonl");
    if (std::FILE* f = std::fopen(file.c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

}  // namespace

Json RecordedEvent::ToJson() const {
    Json j = Json::object();
    j["sink"] = sink;
    j["name"] = name;
    j["params"] = params;
    return j;
}

void AnalyticsRecorder::Record(std::string_view sink, std::string name, Json params) {
    if (!params.is_object()) params = Json::object();
    RecordedEvent ev{std::string(sink), std::move(name), std::move(params)};
    AppendLine(sink, DumpJson(ev.ToJson()));
    auto& s = state();
    s.events.push_back(std::move(ev));
    // Capped because the trim below may drop unread events: at 10000 kept and unread, one more
    // must leave 10000, or TakeNew would start before begin().
    s.unread = std::min(s.unread + 1, kMaxKept);
    while (s.events.size() > kMaxKept) s.events.pop_front();
}

const std::deque<RecordedEvent>& AnalyticsRecorder::All() { return state().events; }

std::vector<RecordedEvent> AnalyticsRecorder::TakeNew() {
    auto& s = state();
    std::vector<RecordedEvent> out(s.events.end() - static_cast<std::ptrdiff_t>(s.unread), s.events.end());
    s.unread = 0;
    return out;
}

void AnalyticsRecorder::Clear() {
    state().events.clear();
    state().unread = 0;
}
