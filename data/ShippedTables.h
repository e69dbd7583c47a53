#pragma once
// The data tables as they were when the game was built, compiled in. The asset folder's copies
// are read first (they can be replaced without a rebuild); these stand in for one that is
// missing, empty or damaged.
#include <string_view>

class ShippedTables {
public:
    // The table at `relative` (as in the asset folder: "data/balls.csv"); empty when none is built in.
    static std::string_view Get(std::string_view relative);
};
