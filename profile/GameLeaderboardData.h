/*
 * A name and score pair whose one field list serves both saving and loading.
 */
#pragma once
#include <string>

// Best score against one opponent.
class GameLeaderboardData {
public:
    std::string GameName;
    int Score = 0;

    template <class Self, class V>
    static void Visit(Self& self, V& v) {
        v("GameName", self.GameName);
        v("Score", self.Score);
    }
};
