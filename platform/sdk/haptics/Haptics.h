#pragma once
// Stand-in for the phone's haptics service. Every request is recorded (tests and the driver read
// the record); on the desktop the window owner installs a nudge handler that gives the window a
// tiny shake. Headless runs install none, so requests are only recorded.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdk/haptics/HapticType.h"

struct HapticCall {
    HapticType type;
    int frame;  // Time::frameCount() when it was asked for
};

// How far and how long the window moves for one kind of feedback.
struct HapticNudge {
    int pixels;
    float seconds;
};

class Haptics {
public:
    using NudgeHandler = std::function<void(HapticType type, HapticNudge nudge)>;

    static void Play(HapticType type);

    // An empty handler goes back to recording only.
    static void SetNudgeHandler(NudgeHandler handler);
    static bool HasNudgeHandler();
    static HapticNudge NudgeOf(HapticType type);

    // The latest requests, oldest first (the record keeps the last kMaxRecorded).
    static const std::vector<HapticCall>& calls();
    static void ClearCalls();
    static constexpr size_t kMaxRecorded = 256;
};
