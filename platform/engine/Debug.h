#pragma once
// The engine log: three levels, one global on/off switch, sinks to stderr and a capture that
// tests and the automation driver read. Never log a secret (SDK key, access code, ad unit id).
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    // The global switch (the boot service turns it on only in debug builds of the game data).
    static void SetEnabled(bool on);
    static bool IsEnabled();
    // stderr echo; off in tests.
    static void SetEchoToStderr(bool on);

    // Everything logged while enabled, oldest first; TakeCaptured() empties it.
    static const std::vector<LogLine>& Captured();
    static std::vector<LogLine> TakeCaptured();
    static void ClearCaptured();
};
