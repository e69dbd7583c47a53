/*
 * Checks how shop tables given as text become ball, racket and opponent records, and what an
 * opponent record then computes from its numbers. The fixture loads the art first and the number
 * tables after it; the tests then look records up by id, load other tables over them, or fill in
 * an opponent by hand and call its draws. The draws share one global random generator, seeded anew
 * for each test. Error messages go to a shared log that is emptied when read, so a test can count
 * exactly the errors it caused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <string>

#include "data/ShopDataConfig.h"
#include "platform/engine/Debug.h"
#include "support/LogCapture.h"
#include "platform/engine/Random.h"

namespace {
class ShopDataConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLogs();
        Random::InitState(1234);
        // Art rows use ';' between cells because a cell may itself hold a comma list:
        // "ball_fire_0,ball_fire_1" is one CircleSprites cell and becomes two names.
        shop.LoadArt(
            "Type;Id;Sprite;Prefab;CircleSprites\n"
            "ball;b1;ball_fire;BallBurst;ball_fire_0,ball_fire_1\n"
            "ball;b2;ball_ice;BallBurst;ball_ice\n"
            "racket;r1;racket_wood;PlayerRacket;\n"
            "opponent;o1;cat_ginger;court_hard;\n"
            "opponent;o2;cat_grey;court_clay;\n");
        shop.LoadBallDatas("Id,Name,UnlockType\nb1,Fire,VideoAds\nb2,Ice,Free\n");
        shop.LoadRacketDatas("Id,Name,UnlockType\nr1,Wood,Free\n");
        // The ranges of o1 have equal ends (5:5, 7:7, 9:9), so its targets are the same whatever
        // the generator gives. Those of o2 are wider: 7:9 may give 7, 8 or 9.
        shop.LoadOpponentDatas(
            "Id,Name,UnlockType,Stars,Ranks,BonusBallSpeedR1,BonusBallSpeedR2,BonusBallSpeedR3,SafeBall,"
            "NumberOfBallsInR1,NumberOfBallsInR2,NumberOfBallsInR3,Normal,FastBall\n"
            "o1,Mochi,Free,1,3:7,0,5,10,6,5:5,7:7,9:9,2,1\n"
            "o2,Pepper,Progression,2,20:30,4,9,14,5,7:9,9:11,11:13,6,4\n");
    }

    std::vector<std::string> Errors() { return TakeLogs(LogLevel::Error); }

    ShopDataConfig shop;
};

TEST_F(ShopDataConfigTest, LoadsKeepArtBesideTheNumbers) {
    const ShopBallData* b1 = shop.GetBallById("b1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->Name, "Fire");
    EXPECT_EQ(b1->UnlockType, ShopUnlockType::VideoAds);
    EXPECT_EQ(b1->Sprite, "ball_fire");
    EXPECT_EQ(b1->Prefab, "BallBurst");
    EXPECT_EQ(b1->CircleSprites, (std::vector<std::string>{"ball_fire_0", "ball_fire_1"}));
    const ShopOpponentData* o2 = shop.GetOpponentBuyId("o2");
    ASSERT_NE(o2, nullptr);
    EXPECT_EQ(o2->Sprite, "cat_grey");
    EXPECT_EQ(o2->Prefab, "court_clay");
    EXPECT_EQ(o2->Stars, 2);

    // A reload with a new row and without b2: b1 keeps its art, b3 has none, b2 is gone.
    shop.LoadBallDatas("Id,Name,UnlockType,Sprite\nb3,New,Progression,\nb1,Fire2,Free,hacked\n");
    // Two records, not four: a load replaces the list and does not append. The "hacked" Sprite
    // cell of b1 has no effect either, since a number table cannot overwrite art.
    ASSERT_EQ(shop.BallDatas.size(), 2u);
    EXPECT_EQ(shop.GetBallById("b2"), nullptr);
    EXPECT_EQ(shop.GetBallById("b3")->Sprite, "");
    EXPECT_EQ(shop.GetBallById("b1")->Name, "Fire2");
    EXPECT_EQ(shop.GetBallById("b1")->Sprite, "ball_fire");
    EXPECT_EQ(shop.GetBallById("b1")->CircleSprites.size(), 2u);
}

TEST_F(ShopDataConfigTest, LookUpsAndDefaults) {
    EXPECT_EQ(shop.GetBallById("B1"), nullptr);  // ids are case-sensitive
    EXPECT_EQ(shop.GetRacketById("nope"), nullptr);
    ASSERT_NE(shop.GetDefaultBall(), nullptr);
    EXPECT_EQ(shop.GetDefaultBall()->Id, "b2");  // the first Free ball, not the first ball
    EXPECT_EQ(shop.GetDefaultRacket()->Id, "r1");

    ShopDataConfig other;
    other.LoadBallDatas("Id,UnlockType\nx,VideoAds\ny,Progression\n");
    EXPECT_EQ(other.GetDefaultBall(), nullptr);
    other.LoadBallDatas("Id,UnlockType\nx,Free\nx,Free\ny,Free\n");
    // Comparing addresses shows two things: of two rows with the Id x the first one wins, and the
    // result points into BallDatas itself. Look the record up again after a load, because the load
    // replaces that list.
    EXPECT_EQ(other.GetDefaultBall(), &other.BallDatas[0]);
    EXPECT_EQ(other.GetBallById("x"), &other.BallDatas[0]);
}

TEST_F(ShopDataConfigTest, EmptyOrHeaderOnlyLoadChangesNothing) {
    // All three texts hold no data row, so the two opponents stay instead of being replaced by an
    // empty list.
    for (const char* text : {"", "Id,Name,UnlockType\n", "Id,Name,UnlockType"}) {
        shop.LoadOpponentDatas(text);
        shop.LoadCharacterBehaviorDatas(text);
        EXPECT_EQ(shop.OpponentDatas.size(), 2u) << text;
    }
}

TEST_F(ShopDataConfigTest, BehaviourSheetChangesOnlyNumbers) {
    shop.LoadCharacterBehaviorDatas(
        "Id,Name,UnlockType,Stars,Ranks,SafeBall,Normal\n"
        "o1,Renamed,Progression,3,40:50,2,9\n"
        "o9,Stranger,VideoAds,4,60:70,1,1\n");
    // Still two records, but a different pair: o2 went and o9 came.
    ASSERT_EQ(shop.OpponentDatas.size(), 2u);
    EXPECT_EQ(shop.GetOpponentBuyId("o2"), nullptr);  // not in the sheet: dropped
    const ShopOpponentData* o1 = shop.GetOpponentBuyId("o1");
    EXPECT_EQ(o1->Name, "Mochi");
    EXPECT_EQ(o1->UnlockType, ShopUnlockType::Free);
    EXPECT_EQ(o1->Sprite, "cat_ginger");
    EXPECT_EQ(o1->Prefab, "court_hard");
    EXPECT_EQ(o1->Stars, 3);
    EXPECT_EQ(o1->Ranks, "40:50");
    EXPECT_EQ(o1->SafeBall, 2);
    EXPECT_EQ(o1->Normal, 9);
    EXPECT_EQ(o1->FastBall, 0);  // absent column: the row's default, not the old number
    const ShopOpponentData* o9 = shop.GetOpponentBuyId("o9");
    // With no earlier record to keep them from, Name and UnlockType come from the sheet here,
    // unlike for o1.
    EXPECT_EQ(o9->Name, "Stranger");
    EXPECT_EQ(o9->UnlockType, ShopUnlockType::VideoAds);
    EXPECT_EQ(o9->Sprite, "");
}

TEST_F(ShopDataConfigTest, RankDrawsStayInTheirRange) {
    ShopOpponentData o;
    o.Ranks = "1:1";
    for (int i = 0; i < 20; ++i) EXPECT_EQ(o.GetRandomRank(), 1);
    o.Ranks = "3:7";
    std::map<int, int> seen;
    // Both ends can be drawn, so 3:7 has five values and each is due about 5000 / 5 = 1000 times.
    // The standard deviation is near 28, which makes the tolerance of 150 wide enough for any fair
    // generator.
    for (int i = 0; i < 5000; ++i) ++seen[*o.GetRandomRank()];
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.begin()->first, 3);
    EXPECT_EQ(seen.rbegin()->first, 7);
    for (auto [value, count] : seen) EXPECT_NEAR(count, 1000, 150) << value;
    EXPECT_EQ(o.GetMaxRank(), 7);
}

TEST_F(ShopDataConfigTest, SetTargetsAndSpeeds) {
    const ShopOpponentData* o1 = shop.GetOpponentBuyId("o1");
    EXPECT_EQ(o1->BallInRounds(), (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(o1->SpeedInRounds(), (std::vector<int>{0, 5, 10}));
    const ShopOpponentData* o2 = shop.GetOpponentBuyId("o2");
    for (int i = 0; i < 50; ++i) {
        auto balls = *o2->BallInRounds();
        EXPECT_TRUE(balls[0] >= 7 && balls[0] <= 9 && balls[1] >= 9 && balls[1] <= 11 && balls[2] >= 11 && balls[2] <= 13);
    }
}

TEST_F(ShopDataConfigTest, MalformedRangesGiveNoValueAndNameTheColumn) {
    for (const char* text : {"", "5", "a:b", "7:3", "1:2:3", "1:", ":4", "1.5:3"}) {
        ShopOpponentData o;
        o.Id = "cat9";
        o.Ranks = text;
        // The ranges around the bad one are valid, so one unreadable round is enough to leave the
        // whole result without a value.
        o.NumberOfBallsInR1 = "1:2";
        o.NumberOfBallsInR2 = text;
        o.NumberOfBallsInR3 = "1:2";
        EXPECT_FALSE(o.GetRandomRank().has_value()) << text;
        EXPECT_FALSE(o.GetMaxRank().has_value()) << text;
        EXPECT_FALSE(o.BallInRounds().has_value()) << text;
        // Each of the three calls logs one error, in call order: index 0 is the rank draw, 1 the
        // maximum, 2 the ball counts. Taking the log inside the loop keeps the count at 3 for
        // every text.
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 3u) << text;
        EXPECT_NE(errors[0].find("cat9"), std::string::npos);
        EXPECT_NE(errors[0].find("Ranks"), std::string::npos);
        EXPECT_NE(errors[2].find("NumberOfBallsInR2"), std::string::npos);
    }
    ShopOpponentData spaced;
    spaced.Ranks = " 2 : 4 ";
    EXPECT_EQ(spaced.GetMaxRank(), 4);
}

TEST_F(ShopDataConfigTest, ComboPoolFollowsTheWeights) {
    ShopOpponentData o;
    // With all weights at their defaults the pool is empty, so code that picks from it has to
    // check first.
    EXPECT_TRUE(o.ComboBalls().empty());
    o.Normal = 2;
    o.FastBall = 1;
    // A negative weight counts as zero and takes nothing from the others: 2 + 1 + 0 = 3 entries.
    o.CrossBall = -3;
    auto pool = o.ComboBalls();
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), ComboBallType::Normal), 2);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), ComboBallType::Fast_1), 1);

    // Every kind lands in the pool with its count, and the order is really shuffled.
    ShopOpponentData all;
    // Seven different weights make a mix-up of two kinds visible; together they give 1 + 2 + ... +
    // 7 = 28 entries.
    all.Normal = 1, all.FastBall = 2, all.CrossBall = 3, all.Combo3Fast = 4, all.Combo3Cross = 5, all.Combo4Fast = 6,
    all.Combo4Cross = 7;
    std::set<std::vector<ComboBallType>> orders;
    for (int i = 0; i < 10; ++i) {
        auto p = all.ComboBalls();
        ASSERT_EQ(p.size(), 28u);
        // This relies on the numbering of ComboBallType: value k must be the kind whose weight is
        // k + 1 above.
        for (int k = 0; k <= 6; ++k) EXPECT_EQ(std::count(p.begin(), p.end(), static_cast<ComboBallType>(k)), k + 1);
        orders.insert(p);
    }
    EXPECT_GT(orders.size(), 5u);

    // A runaway weight from a sheet is capped, with an error naming the column.
    ShopOpponentData huge;
    huge.Id = "big";
    huge.Combo4Cross = 2000000000;
    // The other weights are zero, so the pool size is the cap itself.
    EXPECT_EQ(huge.ComboBalls().size(), static_cast<size_t>(ShopOpponentData::kMaxComboWeight));
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Combo4Cross"), std::string::npos);
}

TEST_F(ShopDataConfigTest, SeededDrawsRepeat) {
    const ShopOpponentData* o2 = shop.GetOpponentBuyId("o2");
    Random::InitState(77);
    auto first = std::make_tuple(*o2->GetRandomRank(), *o2->BallInRounds(), o2->ComboBalls());
    // The first round of draws has advanced the generator, so it needs the same seed again before
    // the calls are repeated.
    Random::InitState(77);
    auto second = std::make_tuple(*o2->GetRandomRank(), *o2->BallInRounds(), o2->ComboBalls());
    EXPECT_EQ(first, second);
}
}  // namespace
