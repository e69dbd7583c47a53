#pragma once
#include <optional>
#include <string_view>

// RUN: assigning new players; FOCUS: settled on one option for everyone; STOP: over.
enum class ABTestState { NONE = 0, STOP = 1, RUN = 2, FOCUS = 3 };

// Exact, case-sensitive names.
std::optional<ABTestState> ParseABTestState(std::string_view name);
const char* ABTestStateName(ABTestState state);
