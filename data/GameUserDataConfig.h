#pragma once
// The ranking rules: points won or lost against an opponent by star grade, and the point
// thresholds of the player's stars.
#include <vector>

#include "data/TinyReader.h"

struct GameUserDataConfig {
    int WinHigherStar = 10;
    int WinThemSameStar = 10;
    int WinLowerStar = 5;
    int LoseTheSameStar = -5;
    int LoseLowerStar = -10;
    int LoseHigherStar = -1;
    int MyStarBegin = 1;
    int MyRankBegin = 10;
    int ConfigStar1 = 1;  // declared; no rule reads it
    int ConfigStar2 = 10;
    int ConfigStar3 = 30;
    int ConfigStar4 = 70;
    int ConfigStar5 = 120;

    int GetStarFromRank(int rank) const {
        if (rank > ConfigStar5) return 5;
        if (rank > ConfigStar4) return 4;
        if (rank > ConfigStar3) return 3;
        if (rank > ConfigStar2) return 2;
        return 1;
    }
    int GetRankPlusFromOpponentStar(int myStar, int opponentStar, bool isWin) const {
        if (myStar < opponentStar) return isWin ? WinHigherStar : LoseHigherStar;
        if (myStar == opponentStar) return isWin ? WinThemSameStar : LoseTheSameStar;
        return isWin ? WinLowerStar : LoseLowerStar;
    }
};

// Declared beside the ranking rules; nothing uses it.
struct GameVariableData {
    std::string Variable;
    std::string Value;
};

template <>
struct TinyTable<GameUserDataConfig> {
    static std::vector<TinyField<GameUserDataConfig>> Columns();
};
