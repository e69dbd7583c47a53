#pragma once
// The game's tables as the profile reads them. The tables load above the profile (data/), so their
// service installs these look-ups when it comes up; without one (tests, tools, a scene without the
// service) a new record keeps its own begin values and no item is locked.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "profile/ShopItemType.h"

struct ProfileTables {
    struct RankingBegin {
        int Rank;
        int Star;
    };
    // The begin values of the ranking rules in force; nullopt when none are loaded.
    static inline std::function<std::optional<RankingBegin>()> rankingBegin;
    // Every ball, then every racket, that is not free, in catalogue order.
    static inline std::function<std::vector<std::pair<ShopItemType, std::string>>()> lockableItems;
};
