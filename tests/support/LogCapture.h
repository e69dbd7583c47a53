#pragma once
// The log as tests read it: captured, not echoed.
#include <string>
#include <vector>

#include "platform/engine/Debug.h"

// Logging on, into an empty capture.
inline void CaptureLogs() {
    Debug::SetEnabled(true);
    Debug::SetEchoToStderr(false);
    Debug::ClearCaptured();
}

// Texts logged at `level` since the last take (the capture is emptied).
inline std::vector<std::string> TakeLogs(LogLevel level) {
    std::vector<std::string> out;
    for (auto& line : Debug::TakeCaptured())
        if (line.level == level) out.push_back(line.text);
    return out;
}
