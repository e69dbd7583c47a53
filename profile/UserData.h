/*
 * Gathers selections, unlock lists, scores and nested records into one object that is saved and
 * loaded whole. Visit is a template on Self, so the writer can walk a const record and the reader
 * a mutable one through the same list.
 */
#pragma once
// The player profile: everything remembered between runs, stored as one JSON text.
#include <string>
#include <vector>

#include "profile/GameLeaderboardData.h"
#include "profile/UserDataBase.h"
#include "profile/UserFunctionUnlocked.h"
#include "profile/UserProgressionData.h"
#include "profile/UserRankingData.h"

class UserData : public UserDataBase {
public:
    std::string GameSelected;
    std::string BallSelected;
    std::string CracketSelected;
    std::vector<std::string> BallsUnlocked;
    std::vector<std::string> CracketsUnlocked;
    std::vector<std::string> OpponentUnlocked;
    std::vector<GameLeaderboardData> UserLeaderboardDatas;
    // Members named after their types, as stored; the type names are qualified here for that.
    ::UserProgressionData UserProgressionData;
    ::UserRankingData UserRankingData;
    ::UserFunctionUnlocked UserFunctionUnlocked;

    // The quoted names are the stored JSON names. After renaming one, older texts no longer match
    // it and the field silently keeps its default.
    template <class Self, class V>
    static void Visit(Self& self, V& v) {
        // Base fields come first; the bases list none at present.
        UserDataBase::Visit(self, v);
        v("GameSelected", self.GameSelected);
        v("BallSelected", self.BallSelected);
        v("CracketSelected", self.CracketSelected);
        v("BallsUnlocked", self.BallsUnlocked);
        v("CracketsUnlocked", self.CracketsUnlocked);
        v("OpponentUnlocked", self.OpponentUnlocked);
        v("UserLeaderboardDatas", self.UserLeaderboardDatas);
        v("UserProgressionData", self.UserProgressionData);
        v("UserRankingData", self.UserRankingData);
        v("UserFunctionUnlocked", self.UserFunctionUnlocked);
    }
};
