#pragma once
// The authored data assets, read from the shipped files through the same readers the run-time
// loads use. Each call reads afresh: run-time changes never outlive the run. A file that cannot be
// read logs an error and leaves that part empty (or at its defaults); the game goes on.
#include <memory>

class ShopDataConfig;
class ProgressionDataConfig;
class GameDataConfig;

class DataAssets {
public:
    static constexpr const char* kShopArt = "data/shop_art.csv";  // separator ';'
    static constexpr const char* kBalls = "data/balls.csv";
    static constexpr const char* kRackets = "data/rackets.csv";
    static constexpr const char* kOpponents = "data/opponents.csv";
    static constexpr const char* kProgression = "data/progression.csv";
    static constexpr const char* kGameData = "data/gamedata.csv";

    static std::shared_ptr<ShopDataConfig> LoadShop();
    static std::shared_ptr<ProgressionDataConfig> LoadProgression();
    static std::shared_ptr<GameDataConfig> LoadGameData();
};
