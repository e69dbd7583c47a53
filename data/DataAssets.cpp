#include "data/DataAssets.h"

#include <string>

#include "data/GameDataConfig.h"
#include "data/ProgressionDataConfig.h"
#include "data/ShopDataConfig.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"

namespace {
std::string Read(const char* relative) {
    auto text = ReadAssetText(relative);
    if (!text) {
        Debug::LogError(std::string("DataAssets: cannot read ").append(relative));
        return {};
    }
    return std::move(*text);
}

template <class Row>
void WarnMissingArt(const char* kind, const std::vector<Row>& rows) {
    for (const Row& row : rows)
        if (row.Sprite.empty()) Debug::LogWarning(fmt::format("DataAssets: {} \"{}\" has no art", kind, row.Id));
}
}  // namespace

std::shared_ptr<ShopDataConfig> DataAssets::LoadShop() {
    auto shop = std::make_shared<ShopDataConfig>();
    // Art first, then the number tables over it: the loads keep the art of every Id they know.
    shop->LoadArt(Read(kShopArt));
    // A table that cannot be read leaves its list empty rather than art rows without numbers.
    if (auto t = Read(kBalls); !t.empty()) shop->LoadBallDatas(t); else shop->BallDatas.clear();
    if (auto t = Read(kRackets); !t.empty()) shop->LoadRacketDatas(t); else shop->RacketDatas.clear();
    if (auto t = Read(kOpponents); !t.empty()) shop->LoadOpponentDatas(t); else shop->OpponentDatas.clear();
    WarnMissingArt("ball", shop->BallDatas);
    WarnMissingArt("racket", shop->RacketDatas);
    WarnMissingArt("opponent", shop->OpponentDatas);
    return shop;
}

std::shared_ptr<ProgressionDataConfig> DataAssets::LoadProgression() {
    auto progression = std::make_shared<ProgressionDataConfig>();
    progression->Load(Read(kProgression));
    return progression;
}

std::shared_ptr<GameDataConfig> DataAssets::LoadGameData() {
    auto game = std::make_shared<GameDataConfig>();
    game->Load(Read(kGameData));
    return game;
}
