// A player's first days, through the built game and its driver: a fresh install boots to the
// home screen, plays a training game with the bot, goes home (the rating prompt comes and is
// closed) and finds the ranking mode locked; later, at level 4, a ranking match with the bot
// settles on the end screen; and a restart finds everything kept.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Json.h"
#include "platform/engine/PlayerPrefs.h"
#include "profile/UserData.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {

struct Launch {
    int status = -1;
    std::vector<Json> dumps;  // every `dump`, in order
    std::string err;
};

class Journey : public ::testing::Test {
protected:
    void SetUp() override {
        // The location lookups go to a closed local port: the journey never reaches out.
        std::ofstream(dir / "settings.json")
            << R"({"geolocation_base_url":"http://127.0.0.1:9","world_time_base_url":"http://127.0.0.1:9"})";
    }

    Launch Play(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --seed 7 --data-dir '" +
                                (dir / "data").string() + "' --settings '" + (dir / "settings.json").string() +
                                "' --script '" + (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() +
                                "' 2> '" + (dir / "err.txt").string() + "'";
        const int raw = std::system(cmd.c_str());
        Launch r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream out(dir / "out.txt");
        for (std::string line; std::getline(out, line);)
            if (auto j = ParseJson(line); j && j->is_object() && j->contains("objects")) r.dumps.push_back(*j);
        std::ifstream err(dir / "err.txt");
        std::stringstream s;
        s << err.rdbuf();
        r.err = s.str();
        return r;
    }

    // The stored profile changed between launches, as a player at that level would have it.
    void RaiseStoredLevel(int level) {
        ASSERT_TRUE(PlayerPrefs::UseSqlite(dir / "data" / "prefs.db"));
        std::string error;
        auto user = UserData::LoadData<UserData>("USER_DATA_PREF", &error);
        ASSERT_NE(user, nullptr) << error;
        user->UserProgressionData.CurLevel = level;
        user->SaveData<UserData>("USER_DATA_PREF");
        PlayerPrefs::UseMemory();
    }

    static bool Shows(const Json& dump, const std::string& name) {
        for (const auto& o : dump["objects"])
            if (o["name"] == name) return true;
        return false;
    }

    TempDir dir;
};

std::string Repeat(const std::string& lines, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += lines;
    return out;
}

// The launch: loading screen, home screen, the launch's app-open ad closed.
const char* kLaunch =
    "wait-scene GamePlay 30\n"
    "wait-active HouseAd/CloseButton 10\n"
    "tap HouseAd/CloseButton\n"
    "frames 2\n";

TEST_F(Journey, FirstDaysOfAPlayerAreKeptAcrossLaunches) {
    const Launch first = Play(std::string(kLaunch) +
                           "tap MainMenu/PlayButton\n"
                           "seconds 1\n"
                           "autoplay on\n"
                           "seconds 6\n"
                           "autoplay off\n"
                           "touch-world -4.4 -7\n"  // the finger away: the next ball is missed
                           "wait-active UIEndGame 30\n"
                           "release\n"
                           "seconds 5\n"
                           "dump\n"
                           "tap UIEndGame/HomeButton\n"
                           "wait-active MainMenu 10\n"
                           "wait-active UIRating 5\n"  // one game played: the first prompt
                           "seconds 0.3\n"
                           "tap UIRating/CloseButton\n"
                           "seconds 0.5\n"
                           "tap RankingButton\n"
                           "wait-active UIGameModeUnlocked 5\n"
                           "dump\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.dumps.size(), 2u);
    const Json& end = first.dumps[0];
    EXPECT_TRUE(Shows(end, "UIEndGame"));
    const int score = end["game"]["curScore"].get<int>();
    EXPECT_GT(score, 0) << "the bot returned balls";
    EXPECT_TRUE(Shows(first.dumps[1], "UIGameModeUnlocked")) << "ranking is locked at level 1";
    EXPECT_EQ(first.dumps[1]["profile"]["UserLeaderboardDatas"][0]["Score"], score);

    RaiseStoredLevel(4);
    const Launch second = Play(std::string(kLaunch) +
                            "wait-active UIRating 5\n"  // level 4: the second prompt
                            "seconds 0.3\n"
                            "tap UIRating/CloseButton\n"
                            "seconds 0.5\n"
                            "tap RankingButton\n"
                            "seconds 0.5\n"
                            "tap RankingPlayButton\n"
                            "wait-active UIGamePlay 60\n" +  // the search, then the match
                            // The bot plays; between sets the finger lifts and touches again to go on.
                            Repeat("autoplay on\nseconds 12\nautoplay off\nframes 3\n", 7) +
                            // Two games played: an interstitial before the end screen.
                            "wait-active HouseAd/CloseButton 30\n"
                            "seconds 3.2\n"
                            "tap HouseAd/CloseButton\n"
                            "wait-active UIEndGame 30\n"
                            "seconds 6\n"
                            "dump\n");
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(second.dumps.size(), 1u);
    const Json& match = second.dumps[0];
    EXPECT_TRUE(Shows(match, "UIEndGame"));
    EXPECT_EQ(match["game"]["CurGameMode"], 1);
    const Json& ranking = match["profile"]["UserRankingData"];
    EXPECT_EQ(ranking["Win"].get<int>() + ranking["Lose"].get<int>(), 1) << "the match is settled";
    EXPECT_NE(ranking["CurRank"].get<int>(), 10) << "points moved from the starting 10";
    EXPECT_TRUE(match["profile"]["UserFunctionUnlocked"]["IsRankModeUnlocked"].get<bool>());

    const Launch third = Play("wait-scene GamePlay 30\ndump\n");
    ASSERT_EQ(third.status, 0) << third.err;
    ASSERT_EQ(third.dumps.size(), 1u);
    const Json& kept = third.dumps[0];
    EXPECT_EQ(kept["profile"]["UserRankingData"], ranking);
    EXPECT_EQ(kept["profile"]["UserProgressionData"]["CurLevel"].get<int>(),
              match["profile"]["UserProgressionData"]["CurLevel"].get<int>());
    EXPECT_EQ(kept["profile"]["UserLeaderboardDatas"], match["profile"]["UserLeaderboardDatas"]);
    EXPECT_EQ(kept["prefs"]["USER_PLAYED_COUNT"], 2);
    EXPECT_EQ(kept["prefs"]["MainMenu_GameModeCache"], 1) << "the ranking board comes back";
    EXPECT_EQ(kept["prefs"]["MainMenu_IsShowRankingFirstTime"], 0);
    EXPECT_EQ(kept["prefs"]["CUR_RATE_STEP"], 2);
}

}  // namespace
#endif
