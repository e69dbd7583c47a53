// The CSV table reader with every record type the game reads, and the downloaded-sheet path
// (refusal check, then the behaviour numbers over the shipped catalogue).
#include <set>
#include <string>

#include "data/GameConfigManager.h"
#include "data/GameDataConfig.h"
#include "data/ProgressionDataConfig.h"
#include "data/ShopDataConfig.h"
#include "data/ShopTables.h"
#include "fuzz/FuzzInput.h"
#include "platform/engine/Assets.h"

namespace {
const ShopDataConfig& ShippedShop() {
    static const ShopDataConfig shop = [] {
        ShopDataConfig s;
        s.LoadArt(ReadTextFile(COURTSIDE_FUZZ_ASSETS "/data/shop_art.csv").value_or(""));
        s.LoadOpponentDatas(ReadTextFile(COURTSIDE_FUZZ_ASSETS "/data/opponents.csv").value_or(""));
        return s;
    }();
    return shop;
}

// The sheet changes numbers (and drops opponents it does not list): the first row of an opponent
// it keeps has the name and unlock type the opponent had (a repeated Id is a row of its own).
void CheckSheetKeepsNames(const ShopDataConfig& before, const ShopDataConfig& after) {
    std::set<std::string> seen;
    for (const ShopOpponentData& o : after.OpponentDatas) {
        const ShopOpponentData* was = before.GetOpponentBuyId(o.Id);
        if (!was || !seen.insert(o.Id).second) continue;
        FUZZ_CHECK(o.Name == was->Name);
        FUZZ_CHECK(o.UnlockType == was->UnlockType);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    const std::string_view text = FuzzText(data, size);

    // Each record type on its own table, as the shipped files are read.
    ShopDataConfig art;
    art.LoadArt(text);
    ShopDataConfig shop;
    shop.LoadBallDatas(text);
    shop.LoadRacketDatas(text);
    shop.LoadOpponentDatas(text);
    for (const auto& o : shop.OpponentDatas) (void)o.GetRandomRank();
    (void)shop.GetDefaultBall();
    (void)shop.GetDefaultRacket();
    GameDataConfig game;
    game.Load(text);
    ProgressionDataConfig progression;
    progression.Load(text);
    for (auto [key, value] : TinyReader::GetHorizontalData(text, ',')) (void)value;

    // The downloaded sheet over the shipped catalogue.
    std::string why;
    if (auto rows = GameConfigManager::ReadBehaviorSheet(ShippedShop(), text, why)) {
        ShopDataConfig updated = ShippedShop();
        updated.LoadCharacterBehaviorDatas(std::move(*rows));
        CheckSheetKeepsNames(ShippedShop(), updated);
    } else {
        FUZZ_CHECK(!why.empty());  // a refused sheet always says why
    }
    return 0;
}
