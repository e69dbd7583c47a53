/*
 * Binds the ranking-rule fields to their CSV column names and fills GameUserData from a table. The
 * text overload parses with commas and hands the rows to the other overload, which holds the rule
 * for which row counts.
 */
#include "data/GameDataConfig.h"

std::vector<TinyField<GameUserDataConfig>> TinyTable<GameUserDataConfig>::Columns() {
    using T = GameUserDataConfig;
    using F = TinyField<T>;
    return {
        F::Int("WinHigherStar", &T::WinHigherStar),   F::Int("WinThemSameStar", &T::WinThemSameStar),
        F::Int("WinLowerStar", &T::WinLowerStar),     F::Int("LoseTheSameStar", &T::LoseTheSameStar),
        F::Int("LoseLowerStar", &T::LoseLowerStar),   F::Int("LoseHigherStar", &T::LoseHigherStar),
        F::Int("MyStarBegin", &T::MyStarBegin),       F::Int("MyRankBegin", &T::MyRankBegin),
        F::Int("ConfigStar1", &T::ConfigStar1),       F::Int("ConfigStar2", &T::ConfigStar2),
        F::Int("ConfigStar3", &T::ConfigStar3),       F::Int("ConfigStar4", &T::ConfigStar4),
        F::Int("ConfigStar5", &T::ConfigStar5),
    };
}

void GameDataConfig::Load(std::string_view csv) {
    // A text that yields no table leaves the current rules as they are.
    if (auto rows = TinyReader::Load<GameUserDataConfig>(csv, ',')) Load(*rows);
}

void GameDataConfig::Load(const std::vector<GameUserDataConfig>& rows) {
    // The whole struct is replaced, so no value from an earlier load survives; rows after the
    // first are ignored.
    if (!rows.empty()) GameUserData = rows.front();
}
