#include "platform/sdk/haptics/Haptics.h"

#include <utility>

#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/NoDestroy.h"
#include "platform/engine/Time.h"

namespace {

struct HapticsState {
    Haptics::NudgeHandler nudge;
    std::vector<HapticCall> calls;
};

HapticsState& State() {
    static NoDestroy<HapticsState> state;
    return *state;
}

}  // namespace

void Haptics::Play(HapticType type) {
    auto& s = State();
    // A long session keeps only the recent past.
    if (s.calls.size() >= kMaxRecorded) s.calls.erase(s.calls.begin(), s.calls.begin() + kMaxRecorded / 2);
    s.calls.push_back({type, Time::frameCount()});
    if (s.nudge) ExceptionBoundary::Run(nullptr, "haptics nudge", [&] { s.nudge(type, NudgeOf(type)); });
}

void Haptics::SetNudgeHandler(NudgeHandler handler) { State().nudge = std::move(handler); }

bool Haptics::HasNudgeHandler() { return static_cast<bool>(State().nudge); }

HapticNudge Haptics::NudgeOf(HapticType type) {
    // Felt, not seen: a few pixels for a fraction of a second.
    switch (type) {
        case HapticType::Selection: return {1, 0.04f};
        case HapticType::LightImpact: return {2, 0.06f};
        case HapticType::MediumImpact: return {3, 0.08f};
        case HapticType::HeavyImpact: return {5, 0.12f};
        case HapticType::Success:
        case HapticType::Warning: return {3, 0.15f};
        case HapticType::Failure: return {4, 0.2f};
    }
    return {2, 0.06f};
}

const std::vector<HapticCall>& Haptics::calls() { return State().calls; }

void Haptics::ClearCalls() { State().calls.clear(); }
