/*
 * Checks the leaderboard panel through the rows a player would see: order, place numbers, colours,
 * stars, layout and closing. A test first fills the opponent catalogue and the player's profile,
 * then opens the panel and reads texts, colours and active flags back from the row objects.
 * Catalogue and Player come before Open, because the panel takes its data from the two services
 * they create. Opening again reuses the same panel, which is how refreshing and row reuse are
 * tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/UiTestSupport.h"
#include "data/GameConfigManager.h"
#include "platform/ui/Text.h"
#include "profile/UserDataService.h"
#include "ui/leaderboard/UILeaderboard.h"
#include "ui/leaderboard/UILeaderboardBuilder.h"

using namespace uitest;

namespace {

class LeaderboardPanel : public EngineFixture {
protected:
    // Opponents with fixed points (a range of one value each).
    void Catalogue(const std::vector<std::pair<std::string, int>>& opponents, int stars = 3) {
        // Each pair becomes one CSV line: {"a", 50} with three stars gives "a,a_name,3,50:50". The
        // equal ends of the range fix the points at 50, so the expected order is known.
        auto shop = std::make_shared<ShopDataConfig>();
        std::string csv = "Id,Name,Stars,Ranks\n";
        for (const auto& [id, points] : opponents)
            csv += id + "," + id + "_name," + std::to_string(stars) + "," + std::to_string(points) + ":" +
                   std::to_string(points) + "\n";
        shop->LoadOpponentDatas(csv);
        auto* go = GameObject::Create("GameConfigManager");
        go->AddComponent<GameConfigManager>()->ShopData = shop;
    }
    void Player(int rank, int star) {
        // The rank fields are written right after the coroutine starts, with no frame in between,
        // so Init must have the user data in place before its first wait.
        auto* profile = GameObject::Create("UserDataService")->AddComponent<UserDataService>();
        profile->StartCoroutine(profile->Init());
        profile->UserData()->UserRankingData.CurRank = rank;
        profile->UserData()->UserRankingData.CurStar = star;
    }
    UILeaderboard* Open() {
        // The panel is built on the first call only. Later calls show the same object again, so
        // checks on childCache cover all openings in a test.
        if (!board) board = BuildUILeaderboard(MakeCanvas()->transform());
        board->Show([this] { ++closed; });
        RunFrames(1);
        return board;
    }
    // The child path must exist under the row and carry a Text, since the lookup is dereferenced
    // directly.
    static std::string TextOf(GameObject* row, const char* child) {
        return row->transform()->Find(child)->gameObject()->GetComponent<Text>()->text;
    }
    static Color ColorOf(GameObject* row, const char* child) {
        return row->transform()->Find(child)->gameObject()->GetComponent<Text>()->color;
    }
    static int StarsShown(GameObject* row) {
        // Counts the active ones among star1 to star5, so all five children must exist even on a
        // row that shows none.
        int n = 0;
        for (int i = 1; i <= 5; ++i)
            if (row->transform()->Find("Star/star" + std::to_string(i))->gameObject()->activeSelf()) ++n;
        return n;
    }
    // Names of the shown rows, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (GameObject* row : board->VisibleRows()) names.push_back(TextOf(row, "NameText"));
        return names;
    }

    // Null until the first Open. It must be set back to null after Engine::Reset, or Open would
    // show a panel that went with the old scene.
    UILeaderboard* board = nullptr;
    // Counts how often the callback given to Show has run.
    int closed = 0;
};

// The player goes below opponents with the same points and above those with fewer. With 40 points
// that is index 3, place 4, after b and c; with 41 it is index 1, place 2; with 5 it is the last
// place, 5.
TEST_F(LeaderboardPanel, PlayerRowGoesBelowEqualPoints) {
    struct Case {
        int rank;
        std::vector<std::string> names;
    };
    Catalogue({{"a", 50}, {"b", 40}, {"c", 40}, {"d", 10}});
    Player(0, 1);
    for (const Case& c : {Case{40, {"a_name", "b_name", "c_name", "YOU", "d_name"}},
                          Case{41, {"a_name", "YOU", "b_name", "c_name", "d_name"}},
                          Case{5, {"a_name", "b_name", "c_name", "d_name", "YOU"}}}) {
        SCOPED_TRACE(c.rank);
        // Only the points change between cases, so the second and third Open also show that an
        // already built panel sorts its rows afresh.
        UserDataService::instance()->UserData()->UserRankingData.CurRank = c.rank;
        Open();
        auto names = Names();
        // Equal points may come in either order.
        if (names.size() == 5 && names[1] == "c_name" && names[2] == "b_name") std::swap(names[1], names[2]);
        EXPECT_EQ(names, c.names);
        const auto rows = board->VisibleRows();
        // The index is zero-based and the shown place starts at 1, so index 3 must read "4" both
        // in the list and on the fixed row.
        const size_t you = static_cast<size_t>(std::find(names.begin(), names.end(), "YOU") - names.begin());
        EXPECT_EQ(TextOf(rows[you], "RankText"), std::to_string(you + 1));
        EXPECT_EQ(TextOf(board->MyRank.Get(), "RankText"), std::to_string(you + 1));
        EXPECT_EQ(TextOf(board->MyRank.Get(), "PointText"), "Point: " + std::to_string(c.rank));
    }
    // Three openings with four opponents and the player still leave five rows, not fifteen.
    EXPECT_EQ(board->childCache.size(), 5u) << "rows are made once and reused";
}

TEST_F(LeaderboardPanel, TopThreeInYellowAndOpponentArt) {
    Catalogue({{"a", 50}, {"b", 40}, {"c", 30}, {"d", 20}});
    ShopDataConfig& shop = *GameConfigManager::instance()->ShopData;
    // The CSV written by Catalogue has no sprite column, so the pictures are set on the loaded
    // records before the panel reads them.
    for (auto& o : shop.OpponentDatas) o.Sprite = "avatar_" + o.Id;
    Player(0, 2);
    Open();
    const auto rows = board->VisibleRows();
    ASSERT_EQ(rows.size(), 5u);
    // Indexes 0 to 2 take the top colour. Index 3 and the player's row at index 4, with 0 points,
    // stay white.
    for (size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(ColorOf(rows[k], "RankText"), k < 3 ? UILeaderboard::kTopThreeColor : Color::white()) << k;
    EXPECT_EQ(TextOf(rows[1], "PointText"), "Point: 40");
    EXPECT_EQ(rows[1]->transform()->Find("AvatarImage")->gameObject()->GetComponent<Image>()->sprite, "avatar_b");
    // The player's picture is the one authored on the fixed row.
    EXPECT_EQ(rows[4]->transform()->Find("AvatarImage")->gameObject()->GetComponent<Image>()->sprite, "avatar_player");
}

TEST_F(LeaderboardPanel, EmptyCatalogueShowsOnlyThePlayerFirstInYellow) {
    // Only the header line is loaded, so the player is the sole entry and takes place 1 with the
    // top colour.
    Catalogue({});
    Player(10, 1);
    Open();
    ASSERT_EQ(Names(), std::vector<std::string>{"YOU"});
    EXPECT_EQ(TextOf(board->VisibleRows()[0], "RankText"), "1");
    EXPECT_EQ(ColorOf(board->MyRank.Get(), "RankText"), UILeaderboard::kTopThreeColor);
    EXPECT_EQ(TextOf(board->MyRank.Get(), "NameText"), "YOU");
}

TEST_F(LeaderboardPanel, StarsShownUpToFive) {
    // The value 7 lies above the five star objects of a row and must show 5; 0 must show none.
    for (int stars : {0, 3, 5, 7}) {
        SCOPED_TRACE(stars);
        // Every round starts from an empty engine, because Catalogue and Player create their
        // service objects anew each time.
        Engine::Reset();
        board = nullptr;
        Catalogue({{"a", 50}}, stars);
        Player(0, 1);
        Open();
        EXPECT_EQ(StarsShown(board->VisibleRows()[0]), std::min(stars, 5));
    }
}

TEST_F(LeaderboardPanel, ReloadWithFewerRowsHidesTheRest) {
    Catalogue({{"a", 50}, {"b", 40}, {"c", 30}});
    Player(0, 1);
    Open();
    EXPECT_EQ(board->VisibleRows().size(), 4u);
    GameConfigManager::instance()->ShopData->LoadOpponentDatas("Id,Name,Stars,Ranks\nz,z_name,1,9:9\n");
    // Reset along with the new data, so the second opening does not rest on a time kept from the
    // first.
    GameConfigManager::instance()->ShopData->timeCached.reset();
    Open();
    EXPECT_EQ(Names(), (std::vector<std::string>{"z_name", "YOU"}));
    // The first load made four rows. The second needs two, and the other two stay in the cache,
    // hidden, for later use.
    EXPECT_EQ(board->childCache.size(), 4u);
}

TEST_F(LeaderboardPanel, ListPlayerRowAndCloseButtonStackInsideTheCardWithoutTouching) {
    Catalogue({{"a", 50}});
    Player(0, 1);
    Open();
    RunSeconds(1);  // the card has grown in
    Transform* root = board->Root.Get();
    auto bounds = [](Transform* t) { return t->gameObject()->GetComponent<RectTransform>()->CanvasBounds(); };
    // All four boxes are taken in canvas space, so they can be compared although they sit at
    // different depths under the root.
    const Rect card = bounds(root), list = bounds(root->Find("Viewport")), mine = bounds(root->Find("MyRank/Ring")),
               close = bounds(root->Find("UnlockButton"));
    // Canvas y grows upward: each box's bottom must be above the next one's top.
    EXPECT_GE(list.y, mine.y + mine.height) << "the list runs into the player's row";
    EXPECT_GE(mine.y, close.y + close.height) << "the player's row runs into the close button";
    EXPECT_GE(close.y, card.y) << "the close button hangs off the card";
}

TEST_F(LeaderboardPanel, CloseShrinksThenHidesAndCallsBack) {
    Catalogue({{"a", 50}});
    Player(0, 1);
    Open();
    // Lets the opening animation pass before the click. The panel must still be active 0.1 s after
    // the click and be hidden, with one callback, at 0.3 s.
    RunSeconds(0.3);
    board->OnUnlockClicked();
    RunSeconds(0.1);
    EXPECT_TRUE(board->gameObject()->activeSelf());
    EXPECT_EQ(closed, 0);
    RunSeconds(0.2);
    EXPECT_FALSE(board->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
}

}  // namespace
