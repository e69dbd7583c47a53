#pragma once
// One row of the generated ranking leaderboard.
#include <string>
#include <vector>

struct LeaderboardData {
    std::string Id;    // opponent Id, or "you"
    std::string Name;  // opponent Name, or "YOU"
    int Star = 0;
    int Rank = 0;  // ranking points

    // The player's place on a board sorted by Rank, highest first: 1 + the rows before the first
    // one below curRank, so an opponent with exactly the player's points stays above the player.
    static int GetPlayerPlace(const std::vector<LeaderboardData>& board, int curRank) {
        for (size_t i = 0; i < board.size(); ++i)
            if (board[i].Rank < curRank) return static_cast<int>(i) + 1;
        return static_cast<int>(board.size()) + 1;
    }
};
