/*
 * Maps each haptic type to a fixed name. A value outside the enum falls past the switch and gives
 * "Unknown".
 */
#include "platform/sdk/haptics/HapticType.h"

const char* HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection: return "Selection";
        case HapticType::Success: return "Success";
        case HapticType::Warning: return "Warning";
        case HapticType::Failure: return "Failure";
        case HapticType::LightImpact: return "LightImpact";
        case HapticType::MediumImpact: return "MediumImpact";
        case HapticType::HeavyImpact: return "HeavyImpact";
    }
    return "Unknown";
}
