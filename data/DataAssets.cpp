#include "data/DataAssets.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "data/GameDataConfig.h"
#include "data/ProgressionDataConfig.h"
#include "data/ShippedTables.h"
#include "data/ShopDataConfig.h"
#include "data/ShopTables.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"

namespace {
// A row without an Id (a blank line) is no item; a table of another kind has no Ids to miss.
template <class Row>
bool IsBlank(const Row& row) {
    if constexpr (requires { row.Id; }) return row.Id.empty();
    else return false;
}

// Whether any line after the header holds a cell that is not blank.
bool HasDataLine(std::string_view text, char separator) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    for (char c : text.substr(end + 1))
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != separator) return true;
    return false;
}

// The table's rows when it is a whole table of its kind; else nothing, with `why` set.
template <class Row>
std::optional<std::vector<Row>> WholeTable(std::string_view text, char separator, std::string_view builtIn,
                                           std::string& why) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        why = "is empty";
        return std::nullopt;
    }
    const std::vector<std::string> header = TinyReader::Header(text, separator);
    std::vector<std::string> missing;
    for (const std::string& column : TinyReader::Header(builtIn, separator))
        if (std::find(header.begin(), header.end(), column) == header.end()) missing.push_back(column);
    if (!missing.empty()) {
        why = fmt::format("lacks the column{} {}", missing.size() == 1 ? "" : "s", fmt::join(missing, ", "));
        return std::nullopt;
    }
    auto rows = TinyReader::Load<Row>(text, separator);
    if (rows) std::erase_if(*rows, IsBlank<Row>);
    if (!rows || rows->empty() || !HasDataLine(text, separator)) {
        why = "has no rows";
        return std::nullopt;
    }
    // The first Free ball and racket are a new player's own: without one the shop has no default.
    if constexpr (std::is_same_v<Row, ShopBallData> || std::is_same_v<Row, ShopRacketData>) {
        if (std::none_of(rows->begin(), rows->end(), [](const Row& r) { return r.UnlockType == ShopUnlockType::Free; })) {
            why = "has no Free item";
            return std::nullopt;
        }
    }
    return rows;
}

template <class Row>
std::vector<Row> ReadTable(const DataAssets::FileReader& read, const char* relative, char separator) {
    const std::string_view builtIn = ShippedTables::Get(relative);
    std::string why = "cannot be read";
    if (std::optional<std::string> text = read(relative)) {
        if (auto rows = WholeTable<Row>(*text, separator, builtIn, why)) return std::move(*rows);
    }
    Debug::LogError(fmt::format("DataAssets: {} {}; using the copy built into the game", relative, why));
    std::string ignored;
    return WholeTable<Row>(builtIn, separator, builtIn, ignored).value_or(std::vector<Row>{});
}

template <class Row>
void WarnMissingArt(const char* kind, const std::vector<Row>& rows) {
    for (const Row& row : rows)
        if (row.Sprite.empty()) Debug::LogWarning(fmt::format("DataAssets: {} \"{}\" has no art", kind, row.Id));
}
}  // namespace

DataAssets::FileReader DataAssets::AssetFiles() {
    return [](std::string_view relative) { return ReadAssetText(relative); };
}

std::shared_ptr<ShopDataConfig> DataAssets::LoadShop(const FileReader& read) {
    auto shop = std::make_shared<ShopDataConfig>();
    // Art first, then the number tables over it: the loads keep the art of every Id they know.
    shop->LoadArt(ReadTable<ShopArtData>(read, kShopArt, ';'));
    shop->LoadBallDatas(ReadTable<ShopBallData>(read, kBalls, ','));
    shop->LoadRacketDatas(ReadTable<ShopRacketData>(read, kRackets, ','));
    shop->LoadOpponentDatas(ReadTable<ShopOpponentData>(read, kOpponents, ','));
    WarnMissingArt("ball", shop->BallDatas);
    WarnMissingArt("racket", shop->RacketDatas);
    WarnMissingArt("opponent", shop->OpponentDatas);
    return shop;
}

std::shared_ptr<ProgressionDataConfig> DataAssets::LoadProgression(const FileReader& read) {
    auto progression = std::make_shared<ProgressionDataConfig>();
    progression->Load(ReadTable<ProgressUnlockInOrder>(read, kProgression, ','));
    return progression;
}

std::shared_ptr<GameDataConfig> DataAssets::LoadGameData(const FileReader& read) {
    auto game = std::make_shared<GameDataConfig>();
    game->Load(ReadTable<GameUserDataConfig>(read, kGameData, ','));
    return game;
}
