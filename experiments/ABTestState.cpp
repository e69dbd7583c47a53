/*
 * Maps test states to their exact names and back; both functions must keep the same spellings for
 * a name to survive the round trip.
 */
#include "experiments/ABTestState.h"

std::optional<ABTestState> ParseABTestState(std::string_view name) {
    if (name == "NONE") return ABTestState::NONE;
    if (name == "STOP") return ABTestState::STOP;
    if (name == "RUN") return ABTestState::RUN;
    if (name == "FOCUS") return ABTestState::FOCUS;
    return std::nullopt;
}

const char* ABTestStateName(ABTestState state) {
    switch (state) {
        case ABTestState::NONE: return "NONE";
        case ABTestState::STOP: return "STOP";
        case ABTestState::RUN: return "RUN";
        case ABTestState::FOCUS: return "FOCUS";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "NONE";
}
