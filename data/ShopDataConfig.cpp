/*
 * Fills the catalogue's ball, racket and opponent lists and draws the leaderboard from them.
 * LoadArt comes first, as it empties the lists and seeds rows holding just Ids and art. The number
 * tables are then pasted over those rows, each new row taking over by Id the fields its table
 * cannot supply. Every change to the opponents made here clears ranksParsed_, so GetLeaderboard
 * parses the point ranges again before its next draw. Boards are shared and cached for a limited
 * time.
 */
#include "data/ShopDataConfig.h"

#include <algorithm>
#include <exception>

#include "data/ShopTables.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {
template <class Row>
const Row* FindById(const std::vector<Row>& rows, std::string_view id) {
    // With duplicate Ids the first row wins. The result points into the list and dies when the
    // list is reloaded.
    for (const Row& row : rows)
        if (row.Id == id) return &row;
    return nullptr;
}

template <class Row>
const Row* FindFree(const std::vector<Row>& rows) {
    // Table order decides the default item: it is the first row marked Free.
    for (const Row& row : rows)
        if (row.UnlockType == ShopUnlockType::Free) return &row;
    return nullptr;
}

// A new row holding the art references of `art`.
template <class Row>
Row& AddArtRow(std::vector<Row>& list, const ShopArtData& art) {
    Row& row = list.emplace_back();
    row.Id = art.Id;
    row.Sprite = art.Sprite;
    row.Prefab = art.Prefab;
    return row;
}

// For every current row, the first new row with its Id takes over what keep() copies; then the
// new rows replace the list, unless there are none.
template <class Row, class Keep>
void PasteRows(std::vector<Row>& list, std::vector<Row> rows, Keep keep) {
    // An empty table must not wipe the catalogue.
    if (rows.empty()) return;
    for (const Row& current : list) {
        for (Row& fresh : rows)
            if (fresh.Id == current.Id) {
                keep(current, fresh);
                break;
            }
    }
    // The new table sets both order and membership: current rows it does not name disappear, and
    // rows with a new Id come in without kept fields.
    list = std::move(rows);
}

// Reads the text into new rows and pastes them.
template <class Row, class Keep>
void PasteFromCsv(std::vector<Row>& list, std::string_view csv, Keep keep) {
    Debug::Log(std::string("PasteFromCSV:: \n").append(csv));
    try {
        // The list is touched only by the final move in PasteRows, so a text that fails to parse,
        // by no value or by an exception, leaves it unchanged.
        if (auto rows = TinyReader::Load<Row>(csv, ',')) PasteRows(list, std::move(*rows), keep);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PasteFromCSV:: ").append(e.what()));
    }
}

void KeepArt(const ShopItemData& from, ShopItemData& to) {
    to.Sprite = from.Sprite;
    to.Prefab = from.Prefab;
}

// The sheet changes only the numbers: names, unlock types and art stay.
void KeepBehaviorOnly(const ShopOpponentData& from, ShopOpponentData& to) {
    to.Name = from.Name;
    to.UnlockType = from.UnlockType;
    KeepArt(from, to);
}

void KeepBallArt(const ShopBallData& from, ShopBallData& to) {
    KeepArt(from, to);
    to.CircleSprites = from.CircleSprites;
}
void KeepRacketArt(const ShopRacketData& from, ShopRacketData& to) { KeepArt(from, to); }
void KeepOpponentArt(const ShopOpponentData& from, ShopOpponentData& to) { KeepArt(from, to); }
}  // namespace

const ShopBallData* ShopDataConfig::GetBallById(std::string_view id) const { return FindById(BallDatas, id); }
const ShopRacketData* ShopDataConfig::GetRacketById(std::string_view id) const { return FindById(RacketDatas, id); }
const ShopOpponentData* ShopDataConfig::GetOpponentBuyId(std::string_view id) const { return FindById(OpponentDatas, id); }
const ShopBallData* ShopDataConfig::GetDefaultBall() const { return FindFree(BallDatas); }
const ShopRacketData* ShopDataConfig::GetDefaultRacket() const { return FindFree(RacketDatas); }

void ShopDataConfig::LoadBallDatas(std::string_view csv) { PasteFromCsv(BallDatas, csv, KeepBallArt); }
void ShopDataConfig::LoadRacketDatas(std::string_view csv) { PasteFromCsv(RacketDatas, csv, KeepRacketArt); }
void ShopDataConfig::LoadOpponentDatas(std::string_view csv) {
    PasteFromCsv(OpponentDatas, csv, KeepOpponentArt);
    // Cleared even when the paste changed nothing; the cost is one more parse.
    ranksParsed_ = false;
}
void ShopDataConfig::LoadBallDatas(std::vector<ShopBallData> rows) { PasteRows(BallDatas, std::move(rows), KeepBallArt); }
void ShopDataConfig::LoadRacketDatas(std::vector<ShopRacketData> rows) { PasteRows(RacketDatas, std::move(rows), KeepRacketArt); }
void ShopDataConfig::LoadOpponentDatas(std::vector<ShopOpponentData> rows) {
    PasteRows(OpponentDatas, std::move(rows), KeepOpponentArt);
    ranksParsed_ = false;
}

void ShopDataConfig::LoadCharacterBehaviorDatas(std::string_view csv) {
    // Differs from LoadOpponentDatas in the keep function: Name and UnlockType also stay as the
    // catalogue has them, whatever the sheet says.
    PasteFromCsv(OpponentDatas, csv, KeepBehaviorOnly);
    ranksParsed_ = false;
}

void ShopDataConfig::LoadCharacterBehaviorDatas(std::vector<ShopOpponentData> rows) {
    PasteRows(OpponentDatas, std::move(rows), KeepBehaviorOnly);
    ranksParsed_ = false;
}

void ShopDataConfig::ParseRanks() {
    rankRanges_.clear();
    rankRanges_.reserve(OpponentDatas.size());
    for (const ShopOpponentData& opponent : OpponentDatas) {
        // Adds an entry for a bad range too, so rankRanges_[i] always belongs to OpponentDatas[i];
        // GetLeaderboard relies on the shared index.
        RankRange& range = rankRanges_.emplace_back();
        if (auto parsed = ShopOpponentData::ParseRange(opponent.Ranks)) {
            range = {parsed->first, parsed->second, true};
        } else {
            Debug::LogError(fmt::format("ShopOpponentData: opponent \"{}\" has a bad range \"{}\" in column Ranks",
                                        opponent.Id, opponent.Ranks));
        }
    }
    // Remembers which array was parsed, so that a list replaced without going through the load
    // methods can be noticed.
    rankRangesOf_ = OpponentDatas.data();
    ranksParsed_ = true;
}

// Returns the cached board while it is fresh, otherwise draws new points for each opponent with a
// valid range. A new board is a new vector, so callers still holding the old one keep it intact.
std::shared_ptr<const std::vector<LeaderboardData>> ShopDataConfig::GetLeaderboard() {
    const float now = Time::realtimeSinceStartup();
    // A clock that went backwards (a fresh clock installed) counts as expired.
    if (timeCached && leaderboardCached && now >= *timeCached && now - *timeCached <= kLeaderboardCacheSeconds)
        return leaderboardCached;

    // The size and address tests catch a change to OpponentDatas that did not clear the flag.
    if (!ranksParsed_ || rankRanges_.size() != OpponentDatas.size() || rankRangesOf_ != OpponentDatas.data())
        ParseRanks();
    // Sort (points, row) pairs and copy the texts once, in board order: moving whole rows around
    // in the sort costs more than the draws.
    std::vector<std::pair<int, const ShopOpponentData*>> drawn;
    drawn.reserve(OpponentDatas.size());
    for (size_t i = 0; i < rankRanges_.size(); ++i) {
        const RankRange& range = rankRanges_[i];
        if (!range.valid) continue;  // logged when parsed, left out
        // The same draw as ShopOpponentData::GetRandomRank.
        drawn.emplace_back(Random::Range(range.min, range.max + 1), &OpponentDatas[i]);
    }
    // Highest first is the order LeaderboardData::GetPlayerPlace depends on. Opponents with equal
    // points come in no fixed order.
    std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    auto board = std::make_shared<std::vector<LeaderboardData>>();
    board->reserve(drawn.size());
    // Id and Name are copied, so the board does not depend on the opponent rows after this call.
    for (const auto& [rank, opponent] : drawn) board->push_back({opponent->Id, opponent->Name, opponent->Stars, rank});
    leaderboardCached = std::move(board);
    timeCached = now;
    return leaderboardCached;
}

void ShopDataConfig::LoadArt(std::string_view table) {
    auto rows = TinyReader::Load<ShopArtData>(table, ';');
    // Unlike the number tables, an unreadable art table counts as an empty one and leaves all
    // three lists empty.
    LoadArt(rows ? std::move(*rows) : std::vector<ShopArtData>{});
}

void ShopDataConfig::LoadArt(std::vector<ShopArtData> rows) {
    // Everything loaded earlier is dropped, numbers included, so the number tables have to be
    // loaded again after this.
    BallDatas.clear();
    RacketDatas.clear();
    OpponentDatas.clear();
    for (ShopArtData& art : rows) {
        // Rows are matched by Id later on, so one without an Id could not be paired with its
        // numbers.
        if (art.Id.empty()) continue;
        if (art.Type == "ball") {
            // AddArtRow copies the fields shared by all kinds; the ball's sprite list can be moved
            // because the art row is not used again.
            AddArtRow(BallDatas, art).CircleSprites = std::move(art.CircleSprites);
        } else if (art.Type == "racket") {
            AddArtRow(RacketDatas, art);
        } else if (art.Type == "opponent") {
            AddArtRow(OpponentDatas, art);
        } else {
            Debug::LogWarning(fmt::format("ShopDataConfig: art row \"{}\" has an unknown type \"{}\"", art.Id, art.Type));
        }
    }
    ranksParsed_ = false;
}
