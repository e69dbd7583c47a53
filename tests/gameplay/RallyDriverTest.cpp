// The rally's driver commands through the built game: start, the bot, the game member of dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Json.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {
// Outcome of one run of the binary: status is its exit code, or -1 if there was no normal exit;
// dumps holds the JSON objects from stdout in print order; err is the whole of stderr.
struct PlayRun {
    int status = -1;
    std::vector<Json> dumps;
    std::string err;
};

// Blocks until the game exits. Each call makes its own TempDir for script, saved data and output,
// and the seed is fixed at 11, so runs share no progress and draw from the same seed.
PlayRun Play(const std::string& script) {
    TempDir dir;
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --seed 11 --data-dir '" +
                            (dir / "data").string() + "' --script '" + (dir / "script.txt").string() + "' > '" +
                            (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    PlayRun r;
    // system() gives a wait status, not an exit code. The -1 matches neither 0 nor 2, so an
    // abnormal end fails whichever status a test expects.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);)
        if (auto j = ParseJson(line); j && j->is_object()) r.dumps.push_back(*j);
    std::ifstream err(dir / "err.txt");
    std::stringstream s;
    s << err.rdbuf();
    r.err = s.str();
    return r;
}

// A first launch opens with the boot's app-open ad: close it, then play.
const char* kCloseAppOpenAd = "wait-active HouseAd/CloseButton 30\ntap HouseAd/CloseButton\n";

TEST(RallyDriver, BotPlaysARankingMatchAndDumpShowsIt) {
    const PlayRun r = Play(std::string(kCloseAppOpenAd) +
                       "start ranking biscuit\n"
                       "autoplay on\n"
                       "seconds 12\n"
                       "dump\n"
                       "autoplay off\n"
                       "touch-world 0 -4\n"
                       "frames 30\n"
                       "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Fatal, because dumps[0] and dumps[1] are indexed below.
    ASSERT_EQ(r.dumps.size(), 2u);
    const Json& game = r.dumps[0]["game"];
    EXPECT_EQ(GetString(game, "GameName"), "biscuit");
    EXPECT_EQ(GetInt(game, "CurGameMode"), 1);
    EXPECT_TRUE(game["isPlayingGame"].get<bool>());
    EXPECT_GE(game["curScore"].get<int>(), 4);
    for (const char* key : {"x", "y", "z", "scale"}) EXPECT_TRUE(game["ball"].contains(key)) << key;
    EXPECT_EQ(game["hud"]["CatNameText"], "Biscuit");
    // Compared with the score in the same dump, so the check holds however many balls the bot
    // returned.
    EXPECT_EQ(game["hud"]["ScoreText"], std::to_string(game["curScore"].get<int>()));
    EXPECT_EQ(game["ballRounds"].size(), 3u);

    const Json& later = r.dumps[1]["game"];
    // With the bot off, the 30 frames give the racket time to reach the touched point (0, -4).
    EXPECT_NEAR(later["racket"]["x"].get<double>(), 0, 0.05);
    EXPECT_NEAR(later["racket"]["y"].get<double>(), -4, 0.05);
}

TEST(RallyDriver, BadStartsAreReported) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"start sideways\n", "error: line 1: start takes training or ranking"},
        {"key-down shift\n", "error: line 1: key-down: unknown key \"shift\""},
        {"key-up\n", "error: line 1: key-up takes 1 argument"},
        {"app away\n", "error: line 1: app takes pause, resume, blur or focus"},
        {"autoplay maybe\n", "error: line 1: autoplay takes on or off"},
        {"touch-world 1\n", "error: line 1: touch-world takes 2 arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const PlayRun r = Play(c.script);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // An opponent nobody knows: the game does not start and says why; the run goes on.
    const PlayRun r = Play(std::string(kCloseAppOpenAd) + "start training nobody\nframes 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_FALSE(r.dumps[0]["game"]["isPlayingGame"].get<bool>());
    EXPECT_NE(r.err.find("unknown opponent \"nobody\""), std::string::npos) << r.err;
}

// A rally left for a while and brought back under the app-open ad, through the driver: the ad
// takes the keys while it is up, and whatever closes it, the rally waits on the pause card until
// the player's next key.
TEST(RallyDriver, TheRallyWaitsOnThePauseCardAfterTheAppOpenAd) {
    struct Case {
        const char* name;
        const char* before;  // what the player did before leaving
        const char* close;
    };
    const Case cases[] = {
        {"paused, closed by its button", "key P\nframes 1\n", "tap HouseAd/CloseButton\n"},
        {"paused, closed by Escape", "key P\nframes 1\n", "key ESC\nframes 1\n"},
        {"running, closed by its button", "", "tap HouseAd/CloseButton\n"},
        {"running, closed by Escape", "", "key ESC\nframes 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayRun r = Play(std::string(kCloseAppOpenAd) +
                               "wait-scene GamePlay\n"
                               "start training\n"
                               "touch-world -4.4 -7\nframes 2\nrelease\nframes 45\n" + c.before +
                               "app pause\nseconds 35\napp resume\n"
                               "wait-active HouseAd/CloseButton 2\n"
                               "key P\nframes 1\nkey Q\nframes 1\n"  // (SPACE would press its close button)
                               "dump\n" + c.close +
                               "dump\nseconds 1\ndump\n"
                               "key P\nframes 10\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.dumps.size(), 4u);
        auto paused = [](const Json& dump) {
            for (const Json& o : dump["objects"])
                if (o["name"] == "UIPause") return true;
            return false;
        };
        const Json &underAd = r.dumps[0], &closed = r.dumps[1], &later = r.dumps[2], &goneOn = r.dumps[3];
        EXPECT_EQ(underAd["ads"]["showing"], "app_open");
        EXPECT_TRUE(closed["ads"]["showing"].is_null());
        EXPECT_TRUE(paused(closed));
        EXPECT_TRUE(paused(later));
        EXPECT_EQ(later["time"], underAd["time"]);
        EXPECT_EQ(later["game"]["ball"], underAd["game"]["ball"]);
        EXPECT_TRUE(later["game"]["isReadyTriggerBall"].get<bool>()) << "the serve is still coming";
        EXPECT_FALSE(paused(goneOn));
        EXPECT_GT(goneOn["time"].get<double>(), later["time"].get<double>());
        EXPECT_NE(goneOn["game"]["ball"], later["game"]["ball"]);
    }
}

// The keyboard and the pause card through the driver: a held arrow glides the racket and it stays
// where the key is let go, Space serves, the window losing focus puts the rally on the card and
// focus coming back leaves it there until a key, and Home on the card (opened by the HUD's
// button) ends the game on the end screen.
TEST(RallyDriver, KeysFocusAndThePauseCardsHome) {
    const PlayRun r = Play(std::string(kCloseAppOpenAd) +
                           "wait-scene GamePlay\n"
                           "start training\nframes 5\n"
                           "key-down RIGHT\nseconds 0.2\nkey-up RIGHT\nframes 1\ndump\n"
                           "seconds 1\ndump\n"
                           "key SPACE\nseconds 1\ndump\n"
                           "app blur\nframes 2\ndump\n"
                           "app focus\nseconds 1\ndump\n"
                           "key A\nframes 3\ndump\n"
                           "tap PauseButton\nframes 1\ndump\n"
                           "tap UIPause/HomeButton\nseconds 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 8u);
    auto has = [](const Json& dump, const char* name) {
        for (const Json& o : dump["objects"])
            if (o["name"] == name) return true;
        return false;
    };
    auto x = [](const Json& dump) { return dump["game"]["racket"]["x"].get<double>(); };
    const Json &glided = r.dumps[0], &letGo = r.dumps[1], &served = r.dumps[2], &blurred = r.dumps[3],
               &focused = r.dumps[4], &goneOn = r.dumps[5], &pausedByButton = r.dumps[6], &home = r.dumps[7];
    EXPECT_NEAR(x(glided), 3, 0.3);
    EXPECT_EQ(x(letGo), x(glided));
    EXPECT_FALSE(letGo["game"]["isReadyTriggerBall"].get<bool>()) << "an arrow is not a first touch";
    EXPECT_TRUE(served["game"]["isReadyTriggerBall"].get<bool>()) << "Space served";
    EXPECT_TRUE(has(blurred, "PausedText"));
    EXPECT_TRUE(has(focused, "PausedText"));
    EXPECT_EQ(focused["time"], blurred["time"]);
    EXPECT_FALSE(has(goneOn, "PausedText"));
    EXPECT_GT(goneOn["time"].get<double>(), focused["time"].get<double>());
    EXPECT_TRUE(has(pausedByButton, "ResumeButton"));
    EXPECT_TRUE(has(pausedByButton, "HomeButton"));
    EXPECT_FALSE(has(home, "PausedText"));
    EXPECT_FALSE(home["game"]["isPlayingGame"].get<bool>());
    EXPECT_TRUE(has(home, "UIEndGame"));
    EXPECT_FALSE(has(home, "PauseButton"));
}

}  // namespace
#endif
