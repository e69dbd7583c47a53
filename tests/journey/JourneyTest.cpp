// A player's first days, through the real game and its driver: install, play a training game with
// the bot and lose, look at the end screen, go home, find ranking locked; come back at level 4,
// win a ranking match and see it settled; start again and find everything kept. On the way it
// closes what a player closes: advertisements once they can be closed, the rating prompt.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameProcess.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {

// The driver's object list, searched like the driver searches it: names that appear in this
// order along the object's path, the last being the object's own name.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = path.find('/', from)) != std::string::npos; from = at + 1) parts.push_back(path.substr(from, at - from));
    parts.push_back(path.substr(from));
    return parts;
}
bool Matches(const std::string& objectPath, const std::vector<std::string>& names) {
    const std::vector<std::string> parts = Split(objectPath);
    if (parts.back() != names.back()) return false;
    size_t k = 0;
    for (size_t p = 0; p + 1 < parts.size() && k + 1 < names.size(); ++p)
        if (parts[p] == names[k]) ++k;
    return k + 1 == names.size();
}
const Json* Object(const Json& dump, const std::string& name) {
    const Json* objects = FindMember(dump, "objects");
    if (!objects) return nullptr;
    const std::vector<std::string> names = Split(name);
    for (const Json& o : *objects)
        if (Matches(GetString(o, "path").value_or(""), names)) return &o;
    return nullptr;
}
std::string TextOf(const Json& dump, const std::string& path) {
    const Json* o = Object(dump, path);
    return o ? GetString(*o, "text").value_or("") : "";
}
bool Interactable(const Json& dump, const std::string& path) {
    const Json* o = Object(dump, path);
    return o && GetBool(*o, "interactable").value_or(false);
}
// The panels up, for failure messages.
std::string Panels(const Json& dump) {
    std::string out;
    if (const Json* objects = FindMember(dump, "objects"))
        for (const Json& o : *objects) {
            const std::string p = GetString(o, "path").value_or("");
            if (p.starts_with("Canvas/") && p.find('/', 7) == std::string::npos) out += p + " ";
        }
    return out;
}
Json Profile(const Json& dump) {
    const Json* p = FindMember(dump, "profile");
    return p ? *p : Json();
}

class Journey : public ::testing::Test {
protected:
    std::unique_ptr<GameProcess> Launch(int seed) {
        auto game = std::make_unique<GameProcess>(COURTSIDE_BINARY, dir / "data", seed);
        EXPECT_TRUE(game->started());
        return game;
    }

    // Runs `line`; a command that fails ends the game, which the following dump then reports.
    // After the first failure every later step is skipped (stopped reads true).
    Json Step(GameProcess& game, const std::string& line) {
        if (stopped) return Json();
        game.Send(line);
        auto dump = game.Ask("dump");
        if (!dump) {
            stopped = true;
            ADD_FAILURE() << "after \"" << line << "\" the game stopped:\n" << game.Errors();
            return Json();
        }
        return *dump;
    }

    // What a player closes on the way: an advertisement (once its close button shows) and the
    // rating prompt (rated some other day).
    Json DismissAds(GameProcess& game, Json dump) {
        for (int k = 0; k < 120 && !dump.is_null(); ++k) {
            if (Object(dump, "HouseAd/CloseButton")) {
                Step(game, "tap HouseAd/CloseButton");
                dump = Step(game, "seconds 0.5");
            } else if (Object(dump, "HouseAd") || Object(dump, "UIRating")) {
                // Counting down, or growing / shrinking: look again a moment later.
                dump = Step(game, "seconds 0.3");
                if (Object(dump, "UIRating/CloseButton") && !Object(dump, "HouseAd")) {
                    Step(game, "tap UIRating/CloseButton");
                    dump = Step(game, "seconds 0.5");
                }
            } else {
                break;
            }
        }
        return dump;
    }

    // From the launch to the home screen, closing the app-open ad that comes up on the way (the
    // game stands still under it).
    Json BootToHome(GameProcess& game) {
        Json dump = Step(game, "frames 1");
        for (int k = 0; k < 120 && !dump.is_null() && !(GetString(dump, "scene") == "GamePlay" && Object(dump, "MainMenu")); ++k)
            dump = DismissAds(game, Step(game, "seconds 0.5"));
        return dump;
    }

    // A tap as a player makes it: once the popups have finished growing (a button that grows
    // under the finger between press and release is not clicked) and the ads are closed.
    Json Tap(GameProcess& game, const std::string& name) {
        DismissAds(game, Step(game, "seconds 0.3"));
        return Step(game, "tap " + name);
    }

    // Plays on until the end screen is up (closing the ads between sets), then waits for its
    // reveal to end, closing the unlock offer when one opens.
    Json SettleEndScreen(GameProcess& game) {
        Json dump = Step(game, "frames 1");
        for (int k = 0; k < 300 && !dump.is_null() && !Object(dump, "UIEndGame"); ++k)
            dump = DismissAds(game, Step(game, "seconds 1"));
        if (!Object(dump, "UIEndGame")) ADD_FAILURE() << "no end screen after 300 s: " << Panels(dump);
        for (int k = 0; k < 120 && !dump.is_null(); ++k) {
            dump = DismissAds(game, dump);
            if (Interactable(dump, "UIEndGame/HomeButton") && !Object(dump, "UIOffer")) return dump;
            dump = Object(dump, "UIOffer/CloseButton") ? Tap(game, "UIOffer/CloseButton") : Step(game, "seconds 0.5");
        }
        ADD_FAILURE() << "the end screen never handed back its buttons";
        return dump;
    }

    // A profile moved on to level 4 between two runs, as after a few good days.
    void RaiseProfileToLevelFour() {
        auto store = SqlitePrefsBackend::Open(dir / "data" / "prefs.db");
        ASSERT_TRUE(store);
        auto all = store->LoadAll();
        auto it = all.find("USER_DATA_PREF");
        ASSERT_NE(it, all.end());
        auto profile = ParseJson(std::get<std::string>(it->second));
        ASSERT_TRUE(profile);
        Json& progress = (*profile)["UserProgressionData"];
        progress["CurLevel"] = 4;
        progress["CurIndex"] = 3;
        progress["CurRequire"] = 0;
        ASSERT_TRUE(store->Apply(false, {{"USER_DATA_PREF", PrefValue(DumpJson(*profile))}}));
    }

    TempDir dir;
    bool stopped = false;
};

TEST_F(Journey, FirstDaysAreKept) {
    // Day one: a fresh install boots to the home screen.
    int score = 0;
    {
        auto game = Launch(11);
        Json dump = BootToHome(*game);
        dump = Step(*game, "wait-active MainMenu 30");
        ASSERT_FALSE(stopped);
        ASSERT_TRUE(Object(dump, "MainMenu")) << "no home screen";
        EXPECT_FALSE(GetBool(Profile(dump)["UserFunctionUnlocked"], "IsRankModeUnlocked").value_or(true));

        // A training game with the bot, then the bot lets go.
        Step(*game, "start training");
        Step(*game, "autoplay on");
        Step(*game, "seconds 6");
        dump = Step(*game, "autoplay off");
        dump = SettleEndScreen(*game);
        ASSERT_FALSE(stopped);
        score = std::atoi(TextOf(dump, "UIEndGame/ScoreText").c_str());
        EXPECT_GT(score, 0) << "the bot returned nothing";
        EXPECT_EQ(TextOf(dump, "UIEndGame/BestScoreText"), "Best Score: " + std::to_string(score));
        EXPECT_TRUE(Object(dump, "UIEndGame/NewRecordGo")) << "a first game is always a record";
        const Json best = Profile(dump)["UserLeaderboardDatas"];
        ASSERT_TRUE(best.is_array() && !best.empty());
        EXPECT_EQ(GetInt(best[0], "Score"), score);

        // Home, then the ranking button: still locked.
        dump = Tap(*game, "UIEndGame/HomeButton");
        dump = Step(*game, "wait-active MainMenu 10");
        dump = Tap(*game, "RankingButton");
        dump = Step(*game, "wait-active UIGameModeUnlocked 5");
        EXPECT_TRUE(Object(dump, "UIGameModeUnlocked/UnlockText"));
        EXPECT_FALSE(Object(dump, "UIGameModeUnlocked/PlayButton"));
        dump = Tap(*game, "UIGameModeUnlocked/CloseButtons1");
        dump = Step(*game, "seconds 0.5");
        EXPECT_FALSE(Object(dump, "UIGameModeUnlocked")) << Panels(dump);
        ASSERT_FALSE(stopped);
        EXPECT_EQ(game->Finish(), 0) << game->Errors();
    }

    // Later: level 4, where ranking opens; a ranking match won with the bot, settled on screen.
    RaiseProfileToLevelFour();
    Json afterMatch;
    {
        auto game = Launch(12);
        BootToHome(*game);
        Json dump = Step(*game, "wait-active MainMenu 30");
        const Json before = Profile(dump)["UserRankingData"];
        EXPECT_TRUE(GetBool(Profile(dump)["UserFunctionUnlocked"], "IsRankModeUnlocked").value_or(false));
        const Json best = Profile(dump)["UserLeaderboardDatas"];
        EXPECT_TRUE(best.is_array() && !best.empty() && GetInt(best[0], "Score") == score) << "day one's record";

        // Through the home screen: the ranking board, its play button, the opponent search.
        Tap(*game, "RankingButton");
        Tap(*game, "RankingPlayButton");
        Step(*game, "autoplay on");
        dump = SettleEndScreen(*game);
        ASSERT_FALSE(stopped);
        EXPECT_TRUE(Object(dump, "UIEndGame/GameBoards1")) << "the ranking board";
        const Json after = Profile(dump)["UserRankingData"];
        EXPECT_EQ(GetInt(after, "Win"), 1);
        const int gained = *GetInt(after, "CurRank") - *GetInt(before, "CurRank");
        EXPECT_GT(gained, 0);
        EXPECT_EQ(TextOf(dump, "UIEndGame/PointText"),
                  "Your Point: " + std::to_string(*GetInt(before, "CurRank")) + " <color=green>+" +
                      std::to_string(gained) + "</color>");
        EXPECT_TRUE(TextOf(dump, "UIEndGame/RankText").starts_with("Rank: "));
        int stars = 0;
        for (int j = 0; j < 5; ++j) stars += Object(dump, "UIEndGame/StarList" + std::to_string(j)) ? 1 : 0;
        EXPECT_EQ(stars, GetInt(after, "CurStar")) << "the stars shown are the stars stored";
        afterMatch = Profile(dump);
        Tap(*game, "UIEndGame/HomeButton");
        Step(*game, "wait-active MainMenu 10");
        EXPECT_EQ(game->Finish(), 0) << game->Errors();
    }

    // The next launch finds every change kept.
    {
        auto game = Launch(13);
        BootToHome(*game);
        Json dump = Step(*game, "wait-active MainMenu 30");
        ASSERT_FALSE(stopped);
        const Json kept = Profile(dump);
        for (const char* member :
             {"UserRankingData", "UserLeaderboardDatas", "UserProgressionData", "UserFunctionUnlocked",
              "BallsUnlocked", "CracketsUnlocked", "OpponentUnlocked", "BallSelected", "CracketSelected"})
            EXPECT_EQ(kept[member], afterMatch[member]) << member;
        EXPECT_GE(GetInt(dump["prefs"], "USER_PLAYED_COUNT").value_or(0), 2);
        EXPECT_EQ(game->Finish(), 0) << game->Errors();
    }
}

}  // namespace
#endif
