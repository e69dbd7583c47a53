#pragma once
// The kinds of feedback the phone's haptics service offers. The game uses the two impacts.
#include <cstdint>

enum class HapticType : uint8_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

const char* HapticTypeName(HapticType type);
