#include "profile/UserRankingData.h"

#include <algorithm>

#include "data/GameConfigManager.h"
#include "data/GameUserDataConfig.h"

UserRankingData::UserRankingData() {
    // The ranking rules in force, else their defaults (tests, tools, a scene without the service).
    const GameConfigManager* config = GameConfigManager::instance();
    const GameUserDataConfig rules = config && config->GameData ? config->GameData->GameUserData : GameUserDataConfig{};
    CurRank = rules.MyRankBegin;
    CurStar = rules.MyStarBegin;
}

int UserRankingData::ClampedStar() const { return std::clamp(CurStar, kMinStar, kMaxStar); }
