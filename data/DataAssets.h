#pragma once
// The authored data assets, read from the shipped files through the same readers the run-time
// loads use. Each call reads afresh: run-time changes never outlive the run.
//
// A table is taken from the asset folder when its header names every column of the copy built
// into the game and it gives at least one row (for balls and rackets, a Free one: the default a
// new player starts with). One that is missing, empty, cut short or damaged
// is an error: that table comes from the built-in copy instead, with one error line in the log,
// so the game never starts with an empty shop, carousel or ladder (and never saves an empty
// selection for want of a default ball).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

    // Where the files come from: the asset folder, or a test's own texts (nullopt: unreadable).
    using FileReader = std::function<std::optional<std::string>(std::string_view relative)>;

    static std::shared_ptr<ShopDataConfig> LoadShop(const FileReader& read = AssetFiles());
    static std::shared_ptr<ProgressionDataConfig> LoadProgression(const FileReader& read = AssetFiles());
    static std::shared_ptr<GameDataConfig> LoadGameData(const FileReader& read = AssetFiles());

    static FileReader AssetFiles();
};
