#include "profile/UserRankingData.h"

#include <algorithm>

#include "data/GameUserDataConfig.h"

UserRankingData::UserRankingData() {
    const GameUserDataConfig rules;
    CurRank = rules.MyRankBegin;
    CurStar = rules.MyStarBegin;
}

int UserRankingData::ClampedStar() const { return std::clamp(CurStar, kMinStar, kMaxStar); }
