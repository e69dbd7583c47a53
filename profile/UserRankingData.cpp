#include "profile/UserRankingData.h"

#include <algorithm>

#include "profile/ProfileTables.h"

UserRankingData::UserRankingData() {
    // The ranking rules in force, else the defaults above (the rules' own defaults).
    const auto begin = ProfileTables::rankingBegin ? ProfileTables::rankingBegin() : std::nullopt;
    if (!begin) return;
    CurRank = begin->Rank;
    CurStar = begin->Star;
}

int UserRankingData::ClampedStar() const { return std::clamp(CurStar, kMinStar, kMaxStar); }
