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
    // A malformed command ends the run with status 2, while a refused start leaves it at 0 and the
    // later dump is still printed.
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_FALSE(r.dumps[0]["game"]["isPlayingGame"].get<bool>());
    EXPECT_NE(r.err.find("unknown opponent \"nobody\""), std::string::npos) << r.err;
}

}  // namespace
#endif
