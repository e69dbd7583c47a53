/*
 * Pins the stored text form of the player profile from both sides, writing and reading. Writing is
 * compared with an exact literal. Reading is covered by a round trip, by partial, malformed and
 * out-of-range texts, and by numbers stored as floats. A failed read gives a null pointer and a
 * reason, so tests assert the pointer before using it. Odd but well-typed values load unchanged,
 * and only the clamping accessors bring them into range.
 */
#include <gtest/gtest.h>

#include "profile/UserData.h"

namespace {

// Compared byte for byte, so a changed default, member order or added space fails the test. The
// defaults here, such as CurLevel 1 and CurRank 10, are also what absent members must read as.
constexpr const char* kNewProfile =
    R"({"GameSelected":"","BallSelected":"","CracketSelected":"","BallsUnlocked":[],"CracketsUnlocked":[],)"
    R"("OpponentUnlocked":[],"UserLeaderboardDatas":[],)"
    R"("UserProgressionData":{"CurLevel":1,"CurIndex":0,"CurRequire":0,"PassProgressionDatas":[]},)"
    R"("UserRankingData":{"CurRank":10,"CurStar":1,"WinLose":0,"Win":0,"Lose":0},)"
    R"("UserFunctionUnlocked":{"IsRankModeUnlocked":false}})";

TEST(UserDataJson, NewProfileIsWrittenCompactInDeclarationOrder) {
    EXPECT_EQ(UserData().ToJSonString<UserData>(), kNewProfile);
}

// Ids can come from downloaded tables; a broken byte must not stop the profile from saving.
TEST(UserDataJson, InvalidUtf8IsReplacedWhenWritten) {
    UserData d;
    // 0xFF can't occur in valid UTF-8, so the writer has to replace it; the three bytes expected
    // below encode U+FFFD, the replacement character.
    d.BallSelected = "ball\xff";
    std::string text;
    ASSERT_NO_THROW(text = d.ToJSonString<UserData>());
    auto back = UserData::FromJSonString<UserData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->BallSelected, "ball\xEF\xBF\xBD");
}

// The numbers and the flag set here differ from a new profile's, so a member the reader skipped
// would fall back to its default and change the second text.
TEST(UserDataJson, FilledProfileSurvivesARoundTrip) {
    UserData d;
    d.GameSelected = "cat_3";
    d.BallSelected = "ball \"quoted\"";
    d.CracketSelected = "racket_2";
    d.BallsUnlocked = {"b1", "b2"};
    d.CracketsUnlocked = {"r1"};
    d.OpponentUnlocked = {"cat_2", "cat_3"};
    d.UserLeaderboardDatas = {{"cat_1", 12}, {"cat_2", 0}};
    d.UserProgressionData.CurLevel = 7;
    d.UserProgressionData.CurIndex = 6;
    d.UserProgressionData.CurRequire = 14;
    d.UserProgressionData.PassProgressionDatas = {{"ball", "b1"}, {"opponent", "cat_2"}};
    d.UserRankingData.CurRank = 42;
    d.UserRankingData.CurStar = 3;
    d.UserRankingData.WinLose = -2;
    d.UserRankingData.Win = 5;
    d.UserRankingData.Lose = 4;
    d.UserFunctionUnlocked.IsRankModeUnlocked = true;

    const std::string text = d.ToJSonString<UserData>();
    auto back = UserData::FromJSonString<UserData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJSonString<UserData>(), text);
    EXPECT_EQ(back->UserLeaderboardDatas[0].Score, 12);
    EXPECT_EQ(back->UserProgressionData.PassProgressionDatas[1].Id, "cat_2");
    EXPECT_EQ(back->BallSelected, "ball \"quoted\"");
}

// Null counts as absent, an unknown member is ignored, and a partly given nested object keeps its
// other defaults: CurIndex becomes 4 while CurLevel stays 1.
TEST(UserDataJson, AbsentAndNullMembersKeepNewProfileValues) {
    auto d = UserData::FromJSonString<UserData>(
        R"({"GameSelected":"cat_2","BallsUnlocked":null,"UserProgressionData":{"CurIndex":4},"Extra":[1,2]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GameSelected, "cat_2");
    EXPECT_TRUE(d->BallsUnlocked.empty());
    EXPECT_EQ(d->UserProgressionData.CurIndex, 4);
    EXPECT_EQ(d->UserProgressionData.CurLevel, 1);
    EXPECT_EQ(d->UserRankingData.CurRank, 10);
    EXPECT_EQ(d->UserRankingData.CurStar, 1);
}

TEST(UserDataJson, UnreadableTextsGiveNothingWithAReason) {
    struct Case {
        const char* text;
        const char* reasonPart;
    };
    // Broken syntax is reported as JSON, a top level that isn't an object as such, and a bad
    // member by its name or path. CurRank must fit a 32-bit int without a fraction: -2147483649.0
    // is one below the minimum.
    const Case cases[] = {
        {R"({"GameSelected":"cat_2","BallsUnl)", "JSON"},
        {"not json at all", "JSON"},
        {"", "JSON"},
        {"[1,2,3]", "object"},
        {"null", "object"},
        {R"({"GameSelected":5})", "GameSelected"},
        {R"({"BallsUnlocked":["a",3]})", "BallsUnlocked"},
        {R"({"UserProgressionData":{"CurIndex":"4"}})", "UserProgressionData.CurIndex"},
        {R"({"UserProgressionData":{"CurIndex":4.5}})", "CurIndex"},
        {R"({"UserRankingData":{"CurRank":99999999999}})", "CurRank"},
        {R"({"UserRankingData":{"CurRank":3e9}})", "CurRank"},
        {R"({"UserRankingData":{"CurRank":-2147483649.0}})", "CurRank"},
        {R"({"UserRankingData":{"CurRank":55.5}})", "CurRank"},
        {R"({"UserProgressionData":[]})", "UserProgressionData"},
        {R"({"UserLeaderboardDatas":[{"GameName":"a","Score":true}]})", "UserLeaderboardDatas[0].Score"},
        {R"({"UserFunctionUnlocked":{"IsRankModeUnlocked":1}})", "IsRankModeUnlocked"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an earlier reason can't satisfy a later check.
        std::string error;
        EXPECT_EQ(UserData::FromJSonString<UserData>(c.text, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(UserDataJson, WholeFloatsReadAsTheirInts) {
    // Other writers store every number as a float; 55.0 is still 55.
    auto d = UserData::FromJSonString<UserData>(
        R"({"UserProgressionData":{"CurLevel":55.0,"CurIndex":-0.0,"CurRequire":1e2},)"
        R"("UserRankingData":{"CurRank":2147483647.0,"Win":-2147483648.0},)"
        R"("UserLeaderboardDatas":[{"GameName":"cat_2","Score":12.0}]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->UserProgressionData.CurLevel, 55);
    EXPECT_EQ(d->UserProgressionData.CurIndex, 0);
    EXPECT_EQ(d->UserProgressionData.CurRequire, 100);
    // Both ends of the int range are accepted, the nearest neighbours of the values refused above.
    EXPECT_EQ(d->UserRankingData.CurRank, 2147483647);
    EXPECT_EQ(d->UserRankingData.Win, -2147483648);
    ASSERT_EQ(d->UserLeaderboardDatas.size(), 1u);
    EXPECT_EQ(d->UserLeaderboardDatas[0].Score, 12);
    // Written back as ints.
    EXPECT_NE(d->ToJSonString<UserData>().find(R"("CurLevel":55,)"), std::string::npos);
}

TEST(UserDataJson, AbsurdValuesLoadAsTheyAreAndClampWhereUsed) {
    auto d = UserData::FromJSonString<UserData>(
        R"({"UserProgressionData":{"CurIndex":-3},"UserRankingData":{"CurStar":9}})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->UserProgressionData.CurIndex, -3);
    EXPECT_EQ(d->UserProgressionData.ClampedIndex(24), 0);
    EXPECT_EQ(d->UserRankingData.ClampedStar(), 5);
    d->UserProgressionData.CurIndex = 40;
    EXPECT_EQ(d->UserProgressionData.ClampedIndex(24), 23);
    // CurIndex is still 40 here. With a count of 24 it clamps to 23, but an empty list has no
    // valid index and gives -1, which callers must check before indexing.
    EXPECT_EQ(d->UserProgressionData.ClampedIndex(0), -1);
    d->UserRankingData.CurStar = -1;
    EXPECT_EQ(d->UserRankingData.ClampedStar(), 1);
}

}  // namespace
