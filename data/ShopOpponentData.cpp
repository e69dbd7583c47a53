/*
 * Turns the raw cells of one opponent row into values to play with: range texts become random
 * draws, speed steps a per-round list, and serve weights a shuffled pool. Range texts pass through
 * ParseRange, and Range adds the error log that needs the opponent's Id. Nothing is cached or
 * changed in the record, so a repeated call parses again and may draw different numbers.
 */
#include "data/ShopOpponentData.h"

#include <climits>

#include "data/TinyReader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

std::optional<std::pair<int, int>> ShopOpponentData::ParseRange(std::string_view text) {
    const size_t colon = text.find(':');
    // Exactly one colon is required: "3:7" gives {3, 7}, while "5" and "1:2:3" give nothing.
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) return std::nullopt;
    auto min = TinyReader::ParseInt(text.substr(0, colon));
    auto max = TinyReader::ParseInt(text.substr(colon + 1));
    // The draw's exclusive upper end is max + 1, so INT_MAX cannot be a max.
    if (!min || !max || *min > *max || *max == INT_MAX) return std::nullopt;
    return std::pair{*min, *max};
}

std::optional<std::pair<int, int>> ShopOpponentData::Range(const std::string& text, const char* column) const {
    auto range = ParseRange(text);
    if (!range)
        Debug::LogError(fmt::format("ShopOpponentData: opponent \"{}\" has a bad range \"{}\" in column {}", Id, text, column));
    return range;
}

std::optional<int> ShopOpponentData::GetRandomRank() const {
    auto range = Range(Ranks, "Ranks");
    if (!range) return std::nullopt;
    // The draw leaves out its upper end, so "5:9" asks for Range(5, 10) and can return 9.
    return Random::Range(range->first, range->second + 1);
}

std::optional<int> ShopOpponentData::GetMaxRank() const {
    auto range = Range(Ranks, "Ranks");
    if (!range) return std::nullopt;
    return range->second;
}

// All or nothing: a bad range in the third round also discards the two draws already made.
std::optional<std::vector<int>> ShopOpponentData::BallInRounds() const {
    const std::pair<const std::string*, const char*> rounds[] = {
        {&NumberOfBallsInR1, "NumberOfBallsInR1"},
        {&NumberOfBallsInR2, "NumberOfBallsInR2"},
        {&NumberOfBallsInR3, "NumberOfBallsInR3"},
    };
    std::vector<int> balls;
    balls.reserve(3);
    for (const auto& [text, column] : rounds) {
        auto range = Range(*text, column);
        if (!range) return std::nullopt;
        balls.push_back(Random::Range(range->first, range->second + 1));
    }
    return balls;
}

std::vector<int> ShopOpponentData::SpeedInRounds() const { return {BonusBallSpeedR1, BonusBallSpeedR2, BonusBallSpeedR3}; }

// Weights Normal 2 and CrossBall 1 start as {Normal, Normal, Cross_1} before shuffling. A zero or
// negative weight adds no entry, so the pool can be empty.
std::vector<ComboBallType> ShopOpponentData::ComboBalls() const {
    const std::pair<int, ComboBallType> weights[] = {
        {Normal, ComboBallType::Normal},   {FastBall, ComboBallType::Fast_1},    {CrossBall, ComboBallType::Cross_1},
        {Combo3Fast, ComboBallType::Fast_3}, {Combo3Cross, ComboBallType::Cross_3}, {Combo4Fast, ComboBallType::Fast_4},
        {Combo4Cross, ComboBallType::Cross_4},
    };
    // Paired with weights by index, so both lists must keep the same order or the log names the
    // wrong column.
    static const char* const columns[] = {"Normal", "FastBall", "CrossBall", "Combo3Fast", "Combo3Cross", "Combo4Fast", "Combo4Cross"};
    std::vector<ComboBallType> pool;
    for (size_t k = 0; k < std::size(weights); ++k) {
        int count = weights[k].first;
        if (count > kMaxComboWeight) {
            Debug::LogError(fmt::format("ShopOpponentData: opponent \"{}\" weight {} in column {} is capped at {}", Id,
                                        count, columns[k], kMaxComboWeight));
            count = kMaxComboWeight;
        }
        for (int i = 0; i < count; ++i) pool.push_back(weights[k].second);
    }
    // Each pass moves entries from random positions into a new list until the pool is empty, then
    // hands that list back as the pool. Erasing from the middle shifts the tail, so the cost grows
    // with the square of the pool size, which the weight cap keeps bounded.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<ComboBallType> shuffled;
        shuffled.reserve(pool.size());
        while (!pool.empty()) {
            const int index = Random::Range(0, static_cast<int>(pool.size()));
            shuffled.push_back(pool[index]);
            pool.erase(pool.begin() + index);
        }
        pool = std::move(shuffled);
    }
    return pool;
}
