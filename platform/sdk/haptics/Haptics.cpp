/*
 * Records each haptic request with its frame number, then passes it to the rumble handler, if one
 * is installed, with the strength and length that RumbleOf picks. Record and handler live in one
 * static state but change separately: clearing the calls keeps the handler, and replacing the
 * handler keeps the calls.
 */
#include "platform/sdk/haptics/Haptics.h"

#include <utility>

#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/NoDestroy.h"
#include "platform/engine/Time.h"

namespace {

struct HapticsState {
    Haptics::RumbleHandler rumble;
    std::vector<HapticCall> calls;
};

HapticsState& State() {
    static NoDestroy<HapticsState> state;
    return *state;
}

}  // namespace

// At 256 entries the oldest 128 go in one step, so the vector is shifted once per 128 calls
// instead of on each one; the new call then makes 129.
void Haptics::Play(HapticType type) {
    auto& s = State();
    // A long session keeps only the recent past.
    if (s.calls.size() >= kMaxRecorded) s.calls.erase(s.calls.begin(), s.calls.begin() + kMaxRecorded / 2);
    s.calls.push_back({type, Time::frameCount()});
    if (s.rumble) ExceptionBoundary::Run(nullptr, "haptics rumble", [&] { s.rumble(type, RumbleOf(type)); });
}

void Haptics::SetRumbleHandler(RumbleHandler handler) { State().rumble = std::move(handler); }

bool Haptics::HasRumbleHandler() { return static_cast<bool>(State().rumble); }

HapticRumble Haptics::RumbleOf(HapticType type) {
    // Short taps, as a phone's impacts feel: light ones barely there, failures long and firm.
    switch (type) {
        case HapticType::Selection: return {0.15f, 0.04f};
        case HapticType::LightImpact: return {0.3f, 0.06f};
        case HapticType::MediumImpact: return {0.5f, 0.08f};
        case HapticType::HeavyImpact: return {0.8f, 0.12f};
        case HapticType::Success:
        case HapticType::Warning: return {0.5f, 0.15f};
        case HapticType::Failure: return {0.7f, 0.2f};
    }
    // Reached only by a value outside the enum, which gets the same tap as a light impact.
    return {0.3f, 0.06f};
}

const std::vector<HapticCall>& Haptics::calls() { return State().calls; }

void Haptics::ClearCalls() { State().calls.clear(); }
