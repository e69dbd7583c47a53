/*
 * Filters, echoes and stores log lines. The three logging methods funnel into Write(), which drops
 * the line while the switch is off, else prints it if echo is on and appends it to the capture in
 * the shared state.
 */
#include "platform/engine/Debug.h"

#include <cstdio>

namespace {
struct LogState {
    bool enabled = true;
    bool echo = true;
    std::vector<LogLine> captured;
};
LogState& State() {
    static LogState s;
    return s;
}

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.enabled) return;
    if (s.echo) {
        const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
        // A string_view need not end in a null, so the length goes in as the precision, which
        // printf takes as an int.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    // Bounded so a chatty long session cannot grow the capture without end.
    if (s.captured.size() >= 20000) s.captured.erase(s.captured.begin(), s.captured.begin() + 10000);
    s.captured.push_back({level, std::string(text)});
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
void Debug::SetEnabled(bool on) { State().enabled = on; }
bool Debug::IsEnabled() { return State().enabled; }
void Debug::SetEchoToStderr(bool on) { State().echo = on; }
const std::vector<LogLine>& Debug::Captured() { return State().captured; }
std::vector<LogLine> Debug::TakeCaptured() {
    std::vector<LogLine> out;
    // The swap hands the lines over without copying them and leaves the capture empty.
    out.swap(State().captured);
    return out;
}
void Debug::ClearCaptured() { State().captured.clear(); }
