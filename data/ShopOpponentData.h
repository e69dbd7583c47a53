#pragma once
// One ranking opponent: its grade, leaderboard range, set targets, speed steps and the weights of
// its special serves. The Id also names the opponent's court skin and keys the player's best score.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ShopItemData.h"

struct ShopOpponentData : ShopItemData {
    enum class ComboBallType : int { Normal = 0, Fast_1 = 1, Cross_1 = 2, Fast_3 = 3, Cross_3 = 4, Fast_4 = 5, Cross_4 = 6 };

    int Stars = 0;
    std::string Ranks;  // range text "min:max"
    int BonusBallSpeedR1 = 0;  // percent by which flight time is shortened, per round
    int BonusBallSpeedR2 = 0;
    int BonusBallSpeedR3 = 0;
    int SafeBall = 0;  // returns at the start of each round before special serves are drawn
    std::string NumberOfBallsInR1;  // range texts
    std::string NumberOfBallsInR2;
    std::string NumberOfBallsInR3;
    int Normal = 0;  // weights of the special-serve pool
    int FastBall = 0;
    int CrossBall = 0;
    int Combo3Fast = 0;
    int Combo3Cross = 0;
    int Combo4Fast = 0;
    int Combo4Cross = 0;

    // A sheet can carry any number; past this a weight would only make the pool huge.
    static constexpr int kMaxComboWeight = 1000;

    // Each returns no value (and logs an error naming the opponent and the column) when the range
    // text is not two integers around a colon with min <= max; the caller then skips its action.
    std::optional<int> GetRandomRank() const;
    std::optional<int> GetMaxRank() const;
    // Three draws, one per round, each within its round's range.
    std::optional<std::vector<int>> BallInRounds() const;
    std::vector<int> SpeedInRounds() const;
    // The special-serve pool, one entry per unit of weight, in random order.
    std::vector<ComboBallType> ComboBalls() const;

    // "min:max" with surrounding spaces allowed; nothing unless min <= max.
    static std::optional<std::pair<int, int>> ParseRange(std::string_view text);

private:
    std::optional<std::pair<int, int>> Range(const std::string& text, const char* column) const;
};

using ComboBallType = ShopOpponentData::ComboBallType;
