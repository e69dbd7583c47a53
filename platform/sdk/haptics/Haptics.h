#pragma once
// Stand-in for the phone's haptics service. Every request is recorded (tests and the driver read
// the record); on the desktop the window loop installs a rumble handler that drives a connected
// game controller. Headless runs install none, so requests are only recorded.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdk/haptics/HapticType.h"

struct HapticCall {
    HapticType type;
    int frame;  // Time::frameCount() when it was asked for
};

// How hard and how long a controller rumbles for one kind of feedback.
struct HapticRumble {
    float strength;  // 0..1 of the motors' range
    float seconds;
};

class Haptics {
public:
    using RumbleHandler = std::function<void(HapticType type, HapticRumble rumble)>;

    static void Play(HapticType type);

    // An empty handler goes back to recording only.
    static void SetRumbleHandler(RumbleHandler handler);
    static bool HasRumbleHandler();
    static HapticRumble RumbleOf(HapticType type);

    // The latest requests, oldest first (the record keeps the last kMaxRecorded).
    static const std::vector<HapticCall>& calls();
    static void ClearCalls();
    static constexpr size_t kMaxRecorded = 256;
};
