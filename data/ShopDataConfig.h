#pragma once
// The catalogue: every ball, racket and opponent, in shop and carousel order. Look-ups hand out
// borrowed pointers into the lists (valid until the next load of that list); nothing found is
// nullptr. The four loads replace a list from CSV text, keeping the art references of rows whose Id
// they already knew.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LeaderboardData.h"
#include "data/ShopArtData.h"
#include "data/ShopBallData.h"
#include "data/ShopOpponentData.h"
#include "data/ShopRacketData.h"

class ShopDataConfig {
public:
    static constexpr float kLeaderboardCacheSeconds = 60.f;

    std::vector<ShopBallData> BallDatas;
    std::vector<ShopRacketData> RacketDatas;
    std::vector<ShopOpponentData> OpponentDatas;

    // Run-time leaderboard cache, never stored: the last board and when it was built (real time).
    std::shared_ptr<const std::vector<LeaderboardData>> leaderboardCached;
    std::optional<float> timeCached;

    const ShopBallData* GetBallById(std::string_view id) const;
    const ShopRacketData* GetRacketById(std::string_view id) const;
    const ShopOpponentData* GetOpponentBuyId(std::string_view id) const;
    const ShopBallData* GetDefaultBall() const;
    const ShopRacketData* GetDefaultRacket() const;

    void LoadBallDatas(std::string_view csv);
    void LoadRacketDatas(std::string_view csv);
    void LoadOpponentDatas(std::string_view csv);
    // The same with the table already read (the shipped tables are checked before they are taken).
    void LoadBallDatas(std::vector<ShopBallData> rows);
    void LoadRacketDatas(std::vector<ShopRacketData> rows);
    void LoadOpponentDatas(std::vector<ShopOpponentData> rows);
    // The downloaded behaviour sheet: only the numbers change; names, unlock types and art stay.
    void LoadCharacterBehaviorDatas(std::string_view csv);
    // The same with the sheet already read (the download reads it once to check it first).
    void LoadCharacterBehaviorDatas(std::vector<ShopOpponentData> rows);

    // Opponents with freshly drawn points, highest first; the same list for 60 s of real time.
    std::shared_ptr<const std::vector<LeaderboardData>> GetLeaderboard();

    // Seeds the lists with the rows of the art table (separator ';'), dropping what was there.
    void LoadArt(std::string_view table);
    void LoadArt(std::vector<ShopArtData> rows);

private:
    // The opponents' rank ranges, parsed by the first rebuild after a load (a bad one is logged
    // then, once), so later rebuilds only draw. A list edited in place rather than through the
    // loads is parsed again once it has moved or changed size.
    struct RankRange {
        int min = 0;
        int max = 0;
        bool valid = false;
    };
    std::vector<RankRange> rankRanges_;
    const ShopOpponentData* rankRangesOf_ = nullptr;  // OpponentDatas.data() when they were parsed
    bool ranksParsed_ = false;  // cleared by every load of the opponents
    void ParseRanks();
};
