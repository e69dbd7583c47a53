/*
 * Builds a leaderboard from a small opponent table and checks its order, its lifetime in the cache
 * and the player's place on it. The virtual clock moves only when a test advances it, and the
 * random seed is fixed, so runs repeat exactly. The placement test works on hand-made rows and
 * needs neither.
 */
#include <gtest/gtest.h>

#include <memory>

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
        // The unreadable range of "bad" keeps that opponent off the board, which leaves three of
        // four. The other ranges don't overlap, so the order holds whatever ranks are drawn.
        shop.LoadOpponentDatas(
            "Id,Name,Stars,Ranks\n"
            "low,Low,1,0:10\n"
            "top,Top,5,500:900\n"
            "bad,Bad,3,oops\n"
            "mid,Mid,3,100:400\n");
    }
    // Leaves later tests a fresh clock instead of the one advanced here.
    void TearDown() override { Time::UseClock(std::make_shared<VirtualClock>()); }

    std::shared_ptr<VirtualClock> clock;
    ShopDataConfig shop;
};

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
    EXPECT_EQ(shop.GetLeaderboard(), first);
    clock->Advance(30);
    EXPECT_EQ(shop.GetLeaderboard(), first);  // exactly 60 s still counts
    clock->Advance(1);
    auto second = shop.GetLeaderboard();
    EXPECT_NE(second, first);
    EXPECT_EQ(first->size(), 3u);  // a holder of the old board keeps it whole
    // The new board's age counts from its own creation, not from the first board's.
    clock->Advance(59);
    EXPECT_EQ(shop.GetLeaderboard(), second);
}

// The place is one more than the number of rows at or above the player's rank. At 40 the rows 50,
// 40 and 40 count, giving 4; at 41 just 50 counts, giving 2. An empty board gives 1.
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
