/*
 * Runs the profile service through launches, saves and pauses and checks what it keeps in memory
 * and what reaches the store. StartService runs Init and one frame; Relaunch destroys the old
 * service first, so its pointer must be replaced by the returned one. PlayerPrefs shows the
 * current values, while Flushed and store show what was written to the backend. Saves are counted
 * from the captured log, so clearing the log restarts the count. Tests that need game tables
 * create the GameConfigManager before the service, because a new profile takes its starting rank
 * from them during Init.
 */
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "data/GameUserDataConfig.h"
#include "profile/WallClock.h"

namespace {

// Spelled out here instead of taken from the service, so a changed key, which would orphan stored
// profiles, fails these tests.
const std::string kKey = "USER_DATA_PREF";
const std::string kAside = "USER_DATA_PREF_UNREADABLE";

using UserDataServiceTest = ProfileFixture;

TEST_F(UserDataServiceTest, FirstRunCreatesANewProfileAndStoresNothingUntilASave) {
    auto* service = StartService();
    ASSERT_TRUE(service->IsInited());
    EXPECT_TRUE(service->IsNewUser());
    const std::string json = service->UserData()->ToJSonString<UserData>();
    EXPECT_TRUE(Logged(LogLevel::Info, "-----> Init! " + json));
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));

    // True writes even when nothing is marked as changed; the text equals the one logged at Init,
    // so saving alters nothing in the profile.
    service->Save(true);
    EXPECT_EQ(Flushed(kKey), json);
    auto* later = Relaunch(service);
    EXPECT_FALSE(later->IsNewUser());
}

TEST_F(UserDataServiceTest, InitFinishesAtTheEndOfItsFrame) {
    auto* go = GameObject::Create("UserDataService");
    auto* service = go->AddComponent<UserDataService>();
    EXPECT_FALSE(service->IsInited());
    // The coroutine runs up to its first wait inside this call, so the profile exists at once, but
    // IsInited stays false until the frame has run. Code that needs a finished service must wait
    // for IsInited.
    service->StartCoroutine(service->Init());
    EXPECT_NE(service->UserData(), nullptr);
    EXPECT_FALSE(service->IsInited());
    RunFrames(1);
    EXPECT_TRUE(service->IsInited());
}

TEST_F(UserDataServiceTest, AnUnreadableProfileIsKeptAsideAndReplacedOnlyByTheNextSave) {
    const char* bad[] = {
        R"({"GameSelected":"cat_2","BallsUnlocked":["b1")",      // truncated
        "PROFILE v1: cat_2",                                      // not JSON
        R"({"UserRankingData":{"CurRank":"forty"}})",             // wrong type
    };
    // Gives the first Relaunch a service to destroy.
    auto* service = StartService();
    for (const char* text : bad) {
        PlayerPrefs::SetString(kKey, text);
        PlayerPrefs::Save();
        // Drops the lines of earlier passes, so the error checked below must come from this
        // launch.
        Debug::ClearCaptured();
        service = Relaunch(service);

        EXPECT_TRUE(service->IsNewUser()) << text;
        EXPECT_TRUE(Logged(LogLevel::Error, kAside)) << text;
        // The newest unreadable text is the one kept, already flushed; the key itself is untouched.
        EXPECT_EQ(Flushed(kAside), text);
        // The bad text stays under its own key until a save, so quitting before one loses nothing.
        EXPECT_EQ(PlayerPrefs::GetString(kKey), text);

        service->Save(true);
        EXPECT_EQ(Flushed(kKey), service->UserData()->ToJSonString<UserData>());
        EXPECT_EQ(Flushed(kAside), text);
    }
}

TEST_F(UserDataServiceTest, AProfileStoredAsAnotherTypeIsKeptAsideAsItIs) {
    // One value of each type other than text. 2^40 does not fit in 32 bits, and the blobs cover
    // bytes that are no valid text as well as no bytes at all.
    const PrefValue stored[] = {PrefValue(42), PrefValue(std::int64_t{1} << 40), PrefValue(2.5f),
                                PrefValue(PrefBlob{'{', 0, 0xFF, '}'}), PrefValue(PrefBlob{})};
    auto* service = StartService();
    for (const PrefValue& value : stored) {
        SCOPED_TRACE(value.index());
        // Removes the copy from the previous pass, so the one found below was made by this launch.
        PlayerPrefs::DeleteKey(kAside);
        PlayerPrefs::SetValue(kKey, value);
        PlayerPrefs::Save();
        Debug::ClearCaptured();
        service = Relaunch(service);

        EXPECT_TRUE(service->IsNewUser());
        EXPECT_TRUE(Logged(LogLevel::Error, "not as text"));
        // Same type, same bytes, already flushed.
        ASSERT_TRUE(store->stored.count(kAside));
        // Comparing the variants compares the held type too, so a number turned into text would
        // fail here.
        EXPECT_EQ(store->stored.at(kAside), value);
        service->Save(true);
        EXPECT_EQ(Flushed(kKey), service->UserData()->ToJSonString<UserData>());
        EXPECT_EQ(store->stored.at(kAside), value);
    }
}

TEST_F(UserDataServiceTest, AbsurdStoredValuesLoadWithoutRewritingTheStore) {
    // Both numbers are out of range but of the right type, so the profile still counts as
    // readable. The clamping getters bring 9 stars down to 5 and index -7 up to 0, while the
    // stored text stays as it was.
    const std::string text = R"({"UserProgressionData":{"CurIndex":-7},"UserRankingData":{"CurStar":9}})";
    PlayerPrefs::SetString(kKey, text);
    PlayerPrefs::Save();
    auto* service = StartService();
    EXPECT_FALSE(service->IsNewUser());
    EXPECT_EQ(service->UserData()->UserRankingData.ClampedStar(), 5);
    EXPECT_EQ(service->UserData()->UserProgressionData.ClampedIndex(24), 0);
    EXPECT_EQ(Flushed(kKey), text);
    EXPECT_FALSE(PlayerPrefs::HasKey(kAside));
}

TEST_F(UserDataServiceTest, ThisGamesServiceWritesOnlyWhenAskedOrPaused) {
    auto* service = StartService();
    service->SetDirty();
    // Longer than the base service's five seconds, with a change pending, and still no save.
    RunSeconds(5.5);
    EXPECT_EQ(SaveCount(), 0);
    // The first call writes the pending change and clears the mark, so the second finds nothing to
    // do: one save. The two forced calls below write regardless, which makes three.
    service->Save(false);
    service->Save(false);
    EXPECT_EQ(SaveCount(), 1);
    service->Save(true);
    service->Save(true);
    EXPECT_EQ(SaveCount(), 3);
    // Pausing saves although nothing changed since the last write; resuming does not.
    Engine::SendApplicationPause(true);
    EXPECT_EQ(SaveCount(), 4);
    Engine::SendApplicationPause(false);
    EXPECT_EQ(SaveCount(), 4);
}

// The base service saves changes every five seconds unless play is running.
class PeriodicProfileService : public UserDataServiceBase<PeriodicProfileService, UserData> {};

TEST_F(UserDataServiceTest, TheBaseServiceSavesChangesPeriodically) {
    auto* service = StartService<PeriodicProfileService>();
    // A period passes with nothing marked, so nothing is written. After SetDirty the next 5.5
    // seconds hold one more tick, at about ten seconds, and that one saves.
    RunSeconds(5.5);
    EXPECT_EQ(SaveCount(), 0);
    service->SetDirty();
    RunSeconds(5.5);
    EXPECT_EQ(SaveCount(), 1);
    EXPECT_FALSE(Flushed(kKey).empty());
}

TEST_F(UserDataServiceTest, StartedGamesCounterIsFlushedAtOnce) {
    auto* service = StartService();
    EXPECT_EQ(service->UserPlayedCount(), 0);
    service->UserPlayedCount(5);
    // Looks in the backend, not in PlayerPrefs: the setter has to flush by itself, since no Save
    // is called here.
    EXPECT_TRUE(store->stored.count("USER_PLAYED_COUNT"));
    service = Relaunch(service);
    EXPECT_EQ(service->UserPlayedCount(), 5);
}

TEST_F(UserDataServiceTest, DaysSinceTheFirstRunCountFromThatDaysMidnight) {
    // The clock has to be in place before the service starts, because the first launch stores its
    // date.
    ManualWallClock wall(CivilTime::FromFields(2024, 5, 1, 18, 0, 0));
    auto* service = StartService();
    // The first launch reports 0, not the 0.75 days already gone since midnight.
    EXPECT_NEAR(service->DayUserPlayed(), 0.0, 1e-9);
    EXPECT_EQ(Flushed("DAY_USER_PLAYED"), "2024-05-01");

    // Now 06:00 on the next day, 30 hours after the stored midnight: 30 / 24 = 1.25.
    wall.Advance(std::chrono::hours{12});
    service = Relaunch(service);
    EXPECT_NEAR(service->DayUserPlayed(), 1.25, 1e-9);  // from midnight, not from 18:00
    EXPECT_EQ(PlayerPrefs::GetString("DAY_USER_PLAYED"), "2024-05-01");

    // A date in another layout does not read: the count falls back to 0 with an error, and the
    // stored text is not overwritten.
    PlayerPrefs::SetString("DAY_USER_PLAYED", "01/05/2024");
    service = Relaunch(service);
    EXPECT_NEAR(service->DayUserPlayed(), 0.0, 1e-9);
    EXPECT_TRUE(Logged(LogLevel::Error, "DAY_USER_PLAYED"));
    EXPECT_EQ(PlayerPrefs::GetString("DAY_USER_PLAYED"), "01/05/2024");
}

TEST_F(UserDataServiceTest, BestScoresKeepTheHighest) {
    auto* service = StartService();
    struct Step {
        const char* game;
        int score;
        bool best;
        int stored;
    };
    // A first score is a best even when it is 0, but after that a score must be strictly higher:
    // the second 0 and the 8 after 12 are refused. Each game keeps its own record, so six steps
    // leave two entries.
    const Step steps[] = {
        {"a", 0, true, 0}, {"a", 0, false, 0}, {"a", 12, true, 12}, {"a", 8, false, 12},
        {"b", 3, true, 3}, {"a", 13, true, 13},
    };
    EXPECT_EQ(service->GetGameScore("a"), 0);
    for (const Step& s : steps) {
        EXPECT_EQ(service->SetGameScore(s.game, s.score), s.best) << s.game << " " << s.score;
        EXPECT_EQ(service->GetGameScore(s.game), s.stored);
    }
    EXPECT_EQ(service->UserData()->UserLeaderboardDatas.size(), 2u);
}

TEST_F(UserDataServiceTest, UnlocksAndPassesAreAddedOnceAndMarkTheProfileChanged) {
    auto* service = StartService();
    service->UnlockBall("b2");
    service->UnlockRacket("r3");
    service->UnlockOpponent("cat_4");
    service->PassProgression("ball", "b2");
    EXPECT_EQ(service->UserData()->BallsUnlocked.size(), 1u);
    service->Save(false);
    EXPECT_EQ(SaveCount(), 1);

    // Repeating all four adds nothing and must not mark the profile, so the unforced save below
    // writes nothing and the count stays at 1.
    service->UnlockBall("b2");
    service->UnlockRacket("r3");
    service->UnlockOpponent("cat_4");
    service->PassProgression("ball", "b2");
    service->Save(false);
    EXPECT_EQ(SaveCount(), 1);
    EXPECT_TRUE(service->IsBallUnlocked("b2"));
    // Ids are compared with case, and a passed progression is matched by type and id together.
    EXPECT_FALSE(service->IsBallUnlocked("B2"));
    EXPECT_TRUE(service->IsRacketUnlocked("r3"));
    EXPECT_TRUE(service->IsOpponentUnlocked("cat_4"));
    EXPECT_TRUE(service->IsPassProgression("ball", "b2"));
    EXPECT_FALSE(service->IsPassProgression("racket", "b2"));
}

TEST_F(UserDataServiceTest, ProgressionPointsStayWithinTheRequirement) {
    auto* service = StartService();
    auto& progression = service->UserData()->UserProgressionData;
    struct Case {
        int start, score, require, after;
    };
    // The result is start + score held between 0 and the requirement: 0 + 7 stops at 5, and 2 - 3
    // rises to 0. With a negative requirement the result is 0, not -2.
    const Case cases[] = {{0, 7, 5, 5}, {2, -3, 5, 0}, {1, 3, 5, 4}, {4, 1, -2, 0}};
    for (const Case& c : cases) {
        // progression refers to the live profile, so each case sets its own start and does not
        // build on the one before.
        progression.CurRequire = c.start;
        service->UpdateUserProgressionScore(c.score, c.require);
        EXPECT_EQ(progression.CurRequire, c.after) << c.start << "+" << c.score << " of " << c.require;
    }
}

TEST_F(UserDataServiceTest, RankingStreaksPointsAndStars) {
    auto* service = StartService();
    const auto& ranking = service->UserData()->UserRankingData;
    struct Step {
        bool win;
        int rank, star;
        int curRank, curStar, winLose;
    };
    // Rank has a floor of 0 and stars stay within 1 to 5, so -4 is stored as 0 and 9 stars as 5.
    // winLose is a signed streak: it grows while results repeat and restarts at 1 or -1 when they
    // turn, here 1, 2, -1, -2, -3, 1.
    const Step steps[] = {
        {true, -4, 0, 0, 1, 1},  {true, 15, 2, 15, 2, 2},  {false, 10, 9, 10, 5, -1},
        {false, 5, 1, 5, 1, -2}, {false, 0, 1, 0, 1, -3}, {true, 10, 1, 10, 1, 1},
    };
    for (const Step& s : steps) {
        service->UpdateRanking(s.win, s.rank, s.star);
        EXPECT_EQ(ranking.CurRank, s.curRank);
        EXPECT_EQ(ranking.CurStar, s.curStar);
        EXPECT_EQ(ranking.WinLose, s.winLose);
    }
    // The totals count each result and do not restart with the streak.
    EXPECT_EQ(ranking.Win, 3);
    EXPECT_EQ(ranking.Lose, 3);
}

TEST_F(UserDataServiceTest, AMatchResultSettlesThroughTheRankingRules) {
    const GameUserDataConfig rules;
    auto* service = StartService();
    const auto& ranking = service->UserData()->UserRankingData;
    // my stars vs the opponent's, result -> points and stars after the match, from a new profile (10 points).
    struct Case {
        int opponentStar;
        bool win;
        int rank, star;
    };
    // The cases form a chain, each starting from the points and stars the one before left, so they
    // cannot be reordered.
    const Case cases[] = {
        {2, true, 20, 2},   // beat a stronger one: +10, 20 points is 2 stars
        {2, true, 30, 2},   // same stars: +10, 30 is still 2
        {1, true, 35, 3},   // weaker: +5, above 30 gives 3
        {5, false, 34, 3},  // lose to stronger: -1
        {3, false, 29, 2},  // lose to equal: -5
        {1, false, 19, 2},  // lose to weaker: -10
    };
    for (const Case& c : cases) {
        // Worked out before UpdateRanking, because the table needs the stars held going into the
        // match. The last case has 29 points and 2 stars against 1 star: 29 - 10 = 19.
        const int points = ranking.CurRank + rules.GetRankPlusFromOpponentStar(ranking.CurStar, c.opponentStar, c.win);
        service->UpdateRanking(c.win, points, rules.GetStarFromRank(points));
        EXPECT_EQ(ranking.CurRank, c.rank);
        EXPECT_EQ(ranking.CurStar, c.star);
    }
}

TEST(GameUserDataConfigRules, StarThresholdsAndPointTable) {
    const GameUserDataConfig rules;
    // Pairs on both sides of each threshold: 10, 30, 70 and 120 are the last points of their star,
    // and one more gives the next. Negative points still give one star.
    const std::pair<int, int> stars[] = {{-5, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {70, 3}, {71, 4}, {120, 4}, {121, 5}};
    for (auto [rank, star] : stars) EXPECT_EQ(rules.GetStarFromRank(rank), star) << rank;
    // The arguments are the player's stars, the opponent's stars and whether the player won.
    EXPECT_EQ(rules.GetRankPlusFromOpponentStar(2, 3, false), -1);
    EXPECT_EQ(rules.GetRankPlusFromOpponentStar(3, 3, false), -5);
    EXPECT_EQ(rules.GetRankPlusFromOpponentStar(4, 3, true), 5);
    EXPECT_EQ(rules.GetRankPlusFromOpponentStar(4, 3, false), -10);
    EXPECT_EQ(rules.GetRankPlusFromOpponentStar(1, 3, true), 10);
}

}  // namespace

#include <set>

#include "data/GameConfigManager.h"

namespace {

TEST_F(UserDataServiceTest, ARandomLockedItemComesFromTheLockedBallsAndRackets) {
    auto shop = std::make_shared<ShopDataConfig>();
    auto ball = [](const char* id, ShopUnlockType t) {
        ShopBallData b;
        b.Id = id;
        b.UnlockType = t;
        return b;
    };
    auto racket = [](const char* id, ShopUnlockType t) {
        ShopRacketData r;
        r.Id = id;
        r.UnlockType = t;
        return r;
    };
    // Free items never count as locked, and b_prog is unlocked below, which leaves b_video and
    // r_video to draw from.
    shop->BallDatas = {ball("b_free", ShopUnlockType::Free), ball("b_video", ShopUnlockType::VideoAds),
                       ball("b_prog", ShopUnlockType::Progression)};
    shop->RacketDatas = {racket("r_free", ShopUnlockType::Free), racket("r_video", ShopUnlockType::VideoAds)};
    auto* config = GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
    config->ShopData = shop;
    auto* service = StartService();
    service->UnlockBall("b_prog");

    std::set<std::string> seen;
    // Enough draws for both remaining items to turn up; a free or unlocked id drawn even once
    // would end up in the set and fail the comparison.
    for (int i = 0; i < 200; ++i) {
        auto [type, id] = service->GetRandomItemLock();
        EXPECT_EQ(type, id[0] == 'b' ? ShopItemType::Ball : ShopItemType::Racket) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"b_video", "r_video"}));

    service->UnlockBall("b_video");
    service->UnlockRacket("r_video");
    // With nothing left to unlock the id is empty and the type is still Ball, so a caller has to
    // check the id, not the type.
    EXPECT_EQ(service->GetRandomItemLock(), std::make_pair(ShopItemType::Ball, std::string()));
}

}  // namespace

namespace {

TEST_F(UserDataServiceTest, ANewProfileStartsAtTheAuthoredRankingRules) {
    auto* config = GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
    // Set before StartService, since the new profile copies these two values when it is created.
    config->GameData = std::make_shared<GameDataConfig>();
    config->GameData->GameUserData.MyRankBegin = 25;
    config->GameData->GameUserData.MyStarBegin = 2;
    auto* service = StartService();
    EXPECT_EQ(service->UserData()->UserRankingData.CurRank, 25);
    EXPECT_EQ(service->UserData()->UserRankingData.CurStar, 2);
}

// Once the tables' service is gone, a new profile starts at the rules' defaults and nothing is locked.
TEST_F(UserDataServiceTest, WithoutTheTablesANewProfileTakesTheDefaults) {
    auto* config = GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
    // Differs from the default, so a profile that still read the destroyed tables would show 25.
    config->GameData->GameUserData.MyRankBegin = 25;
    // Destroyed at once, so Init, which StartService runs right after, finds no tables.
    Object::DestroyImmediate(config->gameObject());
    auto* service = StartService();
    EXPECT_EQ(service->UserData()->UserRankingData.CurRank, GameUserDataConfig{}.MyRankBegin);
    EXPECT_EQ(service->UserData()->UserRankingData.CurStar, GameUserDataConfig{}.MyStarBegin);
    EXPECT_EQ(service->GetRandomItemLock(), std::make_pair(ShopItemType::Ball, std::string()));
}

}  // namespace
