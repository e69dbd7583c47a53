#pragma once
// The configuration asset of the ranking rules, read from a one-row CSV table whose columns are
// GameUserDataConfig's fields (absent columns keep the defaults).
#include <string_view>
#include <vector>

#include "data/GameUserDataConfig.h"

class GameDataConfig {
public:
    GameUserDataConfig GameUserData;

    // Takes the table's first row; an empty or header-only text changes nothing.
    void Load(std::string_view csv);
    // The same with the table already read.
    void Load(const std::vector<GameUserDataConfig>& rows);
};
