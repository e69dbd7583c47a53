/*
 * Checks how the shop's opponents become a leaderboard: each gets points drawn from its own range,
 * rows are sorted from high to low, and opponents with an unreadable range are left out. The board
 * is cached by time, so the tests move a virtual clock by hand to keep it or force a rebuild. The
 * clock and the random generator are global, so tests install a fresh clock and seed the generator
 * where the draws matter. The last test covers the player's place on a given board and needs
 * neither.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "data/ShopDataConfig.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {
class LeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        clock = std::make_shared<VirtualClock>();
        Time::UseClock(clock);
        Random::InitState(99);
        // The ranges of the three good opponents do not overlap, so their order is certain
        // whatever is drawn. The fourth range cannot be read.
        shop.LoadOpponentDatas(
            "Id,Name,Stars,Ranks\n"
            "low,Low,1,0:10\n"
            "top,Top,5,500:900\n"
            "bad,Bad,3,oops\n"
            "mid,Mid,3,100:400\n");
    }
    // Installs a fresh clock, so that a later test does not inherit the advanced time.
    void TearDown() override { Time::UseClock(std::make_shared<VirtualClock>()); }

    std::shared_ptr<VirtualClock> clock;
    ShopDataConfig shop;
};

// Four opponents give three rows, because the one with the range "oops" is left out.
TEST_F(LeaderboardTest, SortedHighestFirstWithoutBadRanges) {
    auto board = shop.GetLeaderboard();
    ASSERT_EQ(board->size(), 3u);
    EXPECT_EQ((*board)[0].Id, "top");
    EXPECT_EQ((*board)[0].Name, "Top");
    EXPECT_EQ((*board)[0].Star, 5);
    EXPECT_EQ((*board)[1].Id, "mid");
    EXPECT_EQ((*board)[2].Id, "low");
    EXPECT_GE((*board)[0].Rank, 500);
}

TEST_F(LeaderboardTest, CachedForSixtySecondsOfRealTime) {
    auto first = shop.GetLeaderboard();
    clock->Advance(30);
    // Compares the pointers, so it asks for the same board and not merely for equal rows.
    EXPECT_EQ(shop.GetLeaderboard(), first);
    clock->Advance(30);
    EXPECT_EQ(shop.GetLeaderboard(), first);  // exactly 60 s still counts
    clock->Advance(1);
    auto second = shop.GetLeaderboard();
    // The first board is still held here, so a new one cannot land at the same address and the
    // comparison is reliable.
    EXPECT_NE(second, first);
    EXPECT_EQ(first->size(), 3u);  // a holder of the old board keeps it whole
    clock->Advance(59);
    EXPECT_EQ(shop.GetLeaderboard(), second);
}

TEST_F(LeaderboardTest, ABadRangeIsReportedOncePerLoad) {
    const bool wasEnabled = Debug::IsEnabled();
    Debug::SetEnabled(true);
    Debug::ClearCaptured();
    // Taking the lines empties the capture, so each call counts only what was logged since the
    // previous one.
    auto badLines = [] {
        int n = 0;
        for (const auto& line : Debug::TakeCaptured()) n += line.text.find("\"bad\" has a bad range") != std::string::npos;
        return n;
    };
    shop.GetLeaderboard();
    // 61 seconds is past the cache time, so this call builds the board again and meets the bad
    // range a second time without a new line.
    clock->Advance(61);
    shop.GetLeaderboard();
    EXPECT_EQ(badLines(), 1);
    // Loading a list starts the reporting afresh, so a range that is still bad gives one more
    // line.
    shop.LoadCharacterBehaviorDatas("Id,Ranks\nbad,still bad\n");
    clock->Advance(61);
    shop.GetLeaderboard();
    EXPECT_EQ(badLines(), 1);
    Debug::SetEnabled(wasEnabled);
}

// The ranges are kept between rebuilds; every way the list can change must be drawn from anew.
TEST_F(LeaderboardTest, RebuildDrawsFromTheRangesOfTheListAsItIsNow) {
    // Moves the clock past the cache time first, so each call looks at a newly built board. An
    // opponent that is not on it gives -1.
    auto rankOf = [&](const std::string& id) {
        clock->Advance(61);
        for (const auto& row : *shop.GetLeaderboard())
            if (row.Id == id) return row.Rank;
        return -1;
    };
    EXPECT_LE(rankOf("low"), 10);
    // A range with equal ends has one possible result, and 7000 lies far outside the old 0:10, so
    // a remembered range would show.
    shop.LoadCharacterBehaviorDatas("Id,Ranks\nlow,7000:7000\ntop,500:900\nbad,oops\nmid,100:400\n");
    EXPECT_EQ(rankOf("low"), 7000);
    shop.LoadOpponentDatas("Id,Name,Stars,Ranks\nlow,Low,1,1:1\ntop,Top,5,2:2\nbad,Bad,3,3:3\nmid,Mid,3,4:4\n");
    EXPECT_EQ(rankOf("bad"), 3);
    ShopOpponentData extra;
    extra.Id = "extra";
    extra.Ranks = "55:55";
    // Adds to the list directly, past both load functions, and the next rebuild must still notice
    // it.
    shop.OpponentDatas.push_back(extra);
    EXPECT_EQ(rankOf("extra"), 55);
}

// The board is what drawing each opponent's own range in catalogue order gives: the same points
// for the same seed, and the generator left where those draws leave it.
TEST(LeaderboardDraws, SameAsDrawingEachOpponentForSeveralSeeds) {
    Debug::SetEchoToStderr(false);
    Time::UseClock(std::make_shared<VirtualClock>());
    std::string csv = "Id,Name,Stars,Ranks\n";
    // Opponents 4, 13, 22 and 31 get an unreadable range, which leaves 36 rows. The others start
    // at 0 to 40 in steps of 10 and span 12, so neighbouring ranges overlap: number 7 gets 20:32.
    for (int i = 0; i < 40; ++i)
        csv += fmt::format("o{},Cat {},{},{}\n", i, i, i % 6, i % 9 == 4 ? "x:y" : fmt::format("{}:{}", i % 5 * 10, i % 5 * 10 + 12));
    for (uint32_t seed : {1u, 7u, 42u, 99u, 123456u}) {
        ShopDataConfig shop;
        shop.LoadOpponentDatas(csv);
        Random::InitState(seed);
        std::map<std::string, int> expected;
        std::vector<int> expectedRanks;
        for (const ShopOpponentData& o : shop.OpponentDatas)
            if (auto rank = o.GetRandomRank()) {
                expected[o.Id] = *rank;
                expectedRanks.push_back(*rank);
            }
        // Sorting through reverse iterators puts the highest first, as on the board.
        std::sort(expectedRanks.rbegin(), expectedRanks.rend());
        // One more draw records where the generator stands after the expected draws.
        const int expectedNext = Random::Range(0, 1 << 30);

        Random::InitState(seed);
        const auto board = shop.GetLeaderboard();
        // Drawn straight after the board is built: one draw too many or too few there would change
        // this number.
        EXPECT_EQ(Random::Range(0, 1 << 30), expectedNext) << seed;
        ASSERT_EQ(board->size(), expected.size()) << seed;
        for (size_t i = 0; i < board->size(); ++i) {
            const LeaderboardData& row = (*board)[i];
            // Checked by position and then by Id, because opponents with equal points may stand in
            // either order.
            EXPECT_EQ(row.Rank, expectedRanks[i]) << seed << " row " << i;
            EXPECT_EQ(row.Rank, expected[row.Id]) << seed << " " << row.Id;
            const ShopOpponentData* o = shop.GetOpponentBuyId(row.Id);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(row.Name, o->Name);
            EXPECT_EQ(row.Star, o->Stars);
        }
    }
}

// The place is one more than the number of rows with at least the player's points. On 50, 40, 40,
// 10 a player with 40 has three such rows and is fourth, with 41 only one and is second. An empty
// board gives place 1.
TEST(LeaderboardPlace, TiesStayAboveThePlayer) {
    auto board = [](std::initializer_list<int> ranks) {
        std::vector<LeaderboardData> rows;
        for (int r : ranks) rows.push_back({"o", "O", 1, r});
        return rows;
    };
    const struct {
        std::vector<LeaderboardData> board;
        int curRank;
        int place;
    } cases[] = {
        {board({50, 40, 40, 10}), 40, 4}, {board({50, 40, 40, 10}), 41, 2}, {board({50, 40, 40, 10}), 5, 5},
        {board({50, 40, 40, 10}), 99, 1}, {board({}), 0, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(LeaderboardData::GetPlayerPlace(c.board, c.curRank), c.place) << c.curRank;
}
}  // namespace
