// The shipped tables, read the way the game reads them at start.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/DataAssets.h"
#include "data/FirebaseConfig.h"
#include "data/GameDataConfig.h"
#include "data/ProgressionDataConfig.h"
#include "data/ShopDataConfig.h"
#include "data/TinyReader.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "support/LogCapture.h"

namespace {
// Each test gets freshly loaded shop, progression and game tables. SetUp sorts what was logged
// while loading: any line above or beside Info level is kept in problems, which LoadsCleanly
// requires to be empty. The other tests ignore problems, so a noisy load fails there and not in
// all of them.
class AuthoredData : public ::testing::Test {
protected:
    void SetUp() override {
        // Capturing has to begin before the three loads, since TakeCaptured below is where their
        // warnings and errors are picked up.
        CaptureLogs();
        shop = DataAssets::LoadShop();
        progression = DataAssets::LoadProgression();
        game = DataAssets::LoadGameData();
        for (auto& line : Debug::TakeCaptured())
            if (line.level != LogLevel::Info) problems.push_back(line.text);
    }
    std::shared_ptr<ShopDataConfig> shop;
    std::shared_ptr<ProgressionDataConfig> progression;
    std::shared_ptr<GameDataConfig> game;
    std::vector<std::string> problems;
};

// Shared by balls, rackets and opponents, whose rows have these fields in common. The first row
// must be Free and no later row may be, which leaves exactly one free starter per table.
template <class Row>
void ExpectItems(const std::vector<Row>& rows, size_t atLeast) {
    // A short table ends the helper here, before front() could be called on an empty vector.
    ASSERT_GE(rows.size(), atLeast);
    EXPECT_EQ(rows.front().UnlockType, ShopUnlockType::Free);
    std::set<std::string> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // insert returns false in second when the id is already in the set, so the later of two
        // equal ids is the one reported.
        EXPECT_TRUE(ids.insert(r.Id).second) << "duplicate " << r.Id;
        EXPECT_FALSE(r.Name.empty()) << r.Id;
        EXPECT_FALSE(r.Sprite.empty()) << r.Id;
        EXPECT_FALSE(r.Prefab.empty()) << r.Id;
        if (i > 0) {
            EXPECT_NE(r.UnlockType, ShopUnlockType::Free) << r.Id;
        }
    }
}

TEST_F(AuthoredData, LoadsCleanly) { EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems); }

TEST_F(AuthoredData, BallsAndRackets) {
    ExpectItems(shop->BallDatas, 8);
    ExpectItems(shop->RacketDatas, 8);
    for (const auto& b : shop->BallDatas) EXPECT_FALSE(b.CircleSprites.empty()) << b.Id;
    // Addresses are compared, not contents: the default must be the first row itself. ExpectItems
    // has already required that row to be Free, so the default is something a new player owns.
    EXPECT_EQ(shop->GetDefaultBall(), &shop->BallDatas.front());
    EXPECT_EQ(shop->GetDefaultRacket(), &shop->RacketDatas.front());
}

TEST_F(AuthoredData, OpponentsGetHarderOneByOne) {
    const auto& ops = shop->OpponentDatas;
    ExpectItems(ops, 10);
    // Counts opponents per star for the two checks after the loop.
    std::map<int, int> perStar;
    const ShopOpponentData* prev = nullptr;
    for (const auto& o : ops) {
        ++perStar[o.Stars];
        // These texts have the form low:high. A parsed range holds the low end in first and the
        // high end in second, and is empty when the text can't be read.
        auto ranks = ShopOpponentData::ParseRange(o.Ranks);
        auto r1 = ShopOpponentData::ParseRange(o.NumberOfBallsInR1);
        auto r2 = ShopOpponentData::ParseRange(o.NumberOfBallsInR2);
        auto r3 = ShopOpponentData::ParseRange(o.NumberOfBallsInR3);
        // Stops before the dereferences below. It also covers the next pass, which parses the
        // ranges of this row again through prev.
        ASSERT_TRUE(ranks && r1 && r2 && r3) << o.Id;
        // Compares the upper ends of rounds one and three; round two need only be readable.
        EXPECT_LT(r1->second, r3->second) << o.Id;
        EXPECT_LE(o.BonusBallSpeedR1, o.BonusBallSpeedR2) << o.Id;
        EXPECT_LE(o.BonusBallSpeedR2, o.BonusBallSpeedR3) << o.Id;
        EXPECT_FALSE(o.ComboBalls().empty()) << o.Id;
        // From the second row on, each opponent is measured against the one before, so the row
        // order is the difficulty order. Stars may repeat and SafeBall may stay equal or fall, but
        // the top rank, the fewest balls of round one and the round three speed bonus must
        // strictly rise.
        if (prev) {
            EXPECT_GE(o.Stars, prev->Stars) << o.Id;
            EXPECT_GT(ranks->second, ShopOpponentData::ParseRange(prev->Ranks)->second) << o.Id;
            EXPECT_GT(r1->first, ShopOpponentData::ParseRange(prev->NumberOfBallsInR1)->first) << o.Id;
            EXPECT_GT(o.BonusBallSpeedR3, prev->BonusBallSpeedR3) << o.Id;
            EXPECT_LE(o.SafeBall, prev->SafeBall) << o.Id;
        }
        // A pointer into the table is enough, because nothing changes the vector during the loop.
        prev = &o;
    }
    // operator[] adds a zero entry for a star no opponent has, so the keys 1 to 5 exist after this
    // loop. A size of five on the next line then proves that no opponent has a star outside that
    // range.
    for (int star = 1; star <= 5; ++star) EXPECT_GE(perStar[star], 2) << "star " << star;
    EXPECT_EQ(perStar.size(), 5u);
}

TEST_F(AuthoredData, LadderUnlocksProgressionItems) {
    const auto& list = progression->Data.ListProgressUnlockInOrder;
    ASSERT_GE(list.size(), 24u);
    // The first reward must cost between 10 and 20 points, both included.
    EXPECT_GE(list.front().Require, 10);
    EXPECT_LE(list.front().Require, 20);
    std::set<std::string> types, seen;
    int videos = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const ShopItemData* item = nullptr;
        // The entry's type picks the table to search. An unknown type leaves item null, just as an
        // unknown id is expected to, and the assertion below stops the test before item is used.
        if (e.Type == "ball") item = shop->GetBallById(e.Id);
        if (e.Type == "racket") item = shop->GetRacketById(e.Id);
        if (e.Type == "opponent") item = shop->GetOpponentBuyId(e.Id);
        ASSERT_NE(item, nullptr) << e.Id;
        EXPECT_EQ(item->UnlockType, ShopUnlockType::Progression) << e.Id;
        // The type is part of the key, so a ball and a racket may share an id without counting as
        // a repeat.
        EXPECT_TRUE(seen.insert(e.Type + "/" + e.Id).second) << e.Id;
        EXPECT_TRUE(e.UnlockType == "Free" || e.UnlockType == "VideoAds") << e.Id;
        // The comparison adds 1 or 0, which counts the steps offered for a video.
        videos += e.UnlockType == "VideoAds";
        if (i > 0) {
            EXPECT_GT(e.Require, list[i - 1].Require) << e.Id;
        }
        // The label counts from 1: an opponent mochi at index 0 must read "1 - mochi - opponent".
        EXPECT_EQ(e.Level, std::to_string(i + 1) + " - " + e.Id + " - " + e.Type);
        types.insert(e.Type);
    }
    // The lookups above let no fourth type through, so this asks that balls, rackets and opponents
    // all appear.
    EXPECT_EQ(types.size(), 3u);
    EXPECT_GE(videos, 2);
    // Every Progression item has a place on the ladder, or it could never be earned.
    for (const auto& o : shop->OpponentDatas)
        if (o.UnlockType == ShopUnlockType::Progression) {
            EXPECT_TRUE(seen.count("opponent/" + o.Id)) << o.Id;
        }
}

// Every art reference names a sprite the art build makes (racket Prefabs name an object template).
TEST_F(AuthoredData, ArtReferencesExist) {
    auto manifest = ReadAssetText("sprites/sprites.txt");
    ASSERT_TRUE(manifest.has_value());
    std::set<std::string> sprites;
    // Just the first space-separated field of a manifest line is the sprite's name; the rest of
    // the line is ignored.
    for (const auto& [name, rest] : TinyReader::GetHorizontalData(*manifest, ' ')) sprites.insert(name);
    auto expect = [&](const std::string& name, const std::string& id) { EXPECT_TRUE(sprites.count(name)) << id << ": " << name; };
    for (const auto& b : shop->BallDatas) {
        expect(b.Sprite, b.Id);
        expect(b.Prefab, b.Id);
        for (const auto& frame : b.CircleSprites) expect(frame, b.Id);
    }
    for (const auto& r : shop->RacketDatas) expect(r.Sprite, r.Id);
    for (const auto& o : shop->OpponentDatas) {
        expect(o.Sprite, o.Id);
        expect(o.Prefab, o.Id);
    }
}

TEST_F(AuthoredData, RankingRulesAtTheirDefaults) {
    const GameUserDataConfig& g = game->GameUserData;
    // A default-constructed record is the reference, so changing a default in code without
    // changing the shipped table, or the reverse, fails here.
    const GameUserDataConfig d;
    // std::tie compares position by position. A new field has to be added to both lists at the
    // same place.
    EXPECT_EQ(std::tie(g.WinHigherStar, g.WinThemSameStar, g.WinLowerStar, g.LoseTheSameStar, g.LoseLowerStar,
                       g.LoseHigherStar, g.MyStarBegin, g.MyRankBegin, g.ConfigStar1, g.ConfigStar2, g.ConfigStar3,
                       g.ConfigStar4, g.ConfigStar5),
              std::tie(d.WinHigherStar, d.WinThemSameStar, d.WinLowerStar, d.LoseTheSameStar, d.LoseLowerStar,
                       d.LoseHigherStar, d.MyStarBegin, d.MyRankBegin, d.ConfigStar1, d.ConfigStar2, d.ConfigStar3,
                       d.ConfigStar4, d.ConfigStar5));
}

// The shipped remote defaults match the record key for key, except the two build settings, which
// must stay settings (a shipped value would override them).
TEST_F(AuthoredData, RemoteDefaultsMatchTheRecord) {
    auto text = ReadAssetText("configs/firebaseconfig.json");
    ASSERT_TRUE(text.has_value());
    std::string error;
    auto json = ParseJson(*text, &error);
    ASSERT_TRUE(json.has_value()) << error;
    // Comparing the two dumps finds missing, extra and differing members alike. With the two
    // settings erased from the expected side, shipping either of them also fails.
    Json expected = FirebaseConfig().ToJson();
    expected.erase("open_ad_unit_id");
    expected.erase("AppId");
    EXPECT_EQ(DumpJson(*json), DumpJson(expected));
    FirebaseConfig parsed;
    // The comparison above works on plain JSON; this shows that the typed reader accepts the same
    // text too.
    EXPECT_TRUE(FirebaseConfig::TryParse(*text, parsed, error)) << error;
}

TEST(GameUserDataConfig, StarsAndPoints) {
    const GameUserDataConfig g;
    // Pairs sit on both sides of each limit, and the limit belongs to the lower star: 10 is still
    // 1 star, 11 is 2. A negative rank falls into the first star.
    const std::pair<int, int> stars[] = {{-5, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {70, 3}, {71, 4}, {120, 4}, {121, 5}};
    for (auto [rank, star] : stars) EXPECT_EQ(g.GetStarFromRank(rank), star) << rank;
    // The sign follows the last argument, false for a loss. With the first star below the second,
    // a loss costs 1 and a win brings 10; with the first above, a loss costs 10 and a win brings
    // 5. A loss between equals costs 5.
    EXPECT_EQ(g.GetRankPlusFromOpponentStar(2, 3, false), -1);
    EXPECT_EQ(g.GetRankPlusFromOpponentStar(3, 3, false), -5);
    EXPECT_EQ(g.GetRankPlusFromOpponentStar(4, 3, true), 5);
    EXPECT_EQ(g.GetRankPlusFromOpponentStar(2, 3, true), 10);
    EXPECT_EQ(g.GetRankPlusFromOpponentStar(4, 3, false), -10);
}
}  // namespace
