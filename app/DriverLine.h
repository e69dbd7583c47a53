#pragma once
// One line of a driver script, split the way the driver reads it. Kept apart from the driver so
// the split can be checked (and fuzzed) without a running game.
#include <optional>
#include <string>

#include "app/Driver.h"

struct DriverLine {
    std::string name;  // the command word
    DriverArgs args;   // the words after it, the verbatim rest and the line number

    // Nothing for a blank or comment-only line. A trailing CR (a script saved on Windows) is dropped.
    static std::optional<DriverLine> Parse(std::string line, int lineNo);
};
