// Headless runs that talk to a server repeat exactly: the same script, seed and loopback answers
// print the same thing at every launch, and an answer given at once is in force for the boot that
// asked for it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "analytics/LoopbackServer.h"
#include "platform/engine/Json.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fetch's log line names the wall-clock second of the answer: the one thing a later launch
// cannot repeat.
std::string WithoutFetchTime(const std::string& out) {
    static const std::regex fetchTime(R"(last fetch time [0-9T:-]+)");
    return std::regex_replace(out, fetchTime, "last fetch time T");
}

struct GameRun {
    int status = -1;
    std::string out, err;
};

GameRun Launch(const std::string& settings, const std::string& script) {
    TempDir dir;
    std::ofstream(dir / "settings.json") << settings;
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --seed 21 --data-dir '" +
                            (dir / "data").string() + "' --settings '" + (dir / "settings.json").string() +
                            "' --script '" + (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() +
                            "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, WithoutFetchTime(Slurp(dir / "out.txt")), Slurp(dir / "err.txt")};
}

TEST(RepeatableRun, SameScriptSeedAndAnswersGiveTheSameRunAtEveryLaunch) {
    LoopbackServer server;
    // Settings a player would notice: no app-open ad, under review, a bot that angers early.
    server.Answer(200, R"({"open_ad_on_off":false,"IsReviewing":true,"inter_ad_capping_time":12,)"
                       R"("BotAngry":{"FirstScore":2,"Step":2,"PercentSpeedUp":0.5,"AngryCount":3,)"
                       R"("BallRandomBotPos":10,"BallRandomPosPercent":30}})");
    const std::string settings = R"({"remote_config_url":")" + server.url() + R"("})";
    const std::string script =
        "wait-scene GamePlay 30\n"
        "dump\n"
        "start training\n"
        "autoplay on\n"
        "seconds 6\n"
        "dump\n"
        "logs\n";
    std::string first;
    constexpr int kLaunches = 4;
    for (int i = 0; i < kLaunches; ++i) {
        SCOPED_TRACE(i);
        const GameRun r = Launch(settings, script);
        ASSERT_EQ(r.status, 0) << r.err;
        if (i == 0) {
            first = r.out;
            std::istringstream lines(r.out);
            std::string boot;
            std::getline(lines, boot);
            auto dump = ParseJson(boot);
            ASSERT_TRUE(dump) << boot;
            EXPECT_TRUE((*dump)["ads"]["showing"].is_null()) << "the served settings turned the app-open ad off";
            EXPECT_NE(r.out.find("FirebaseRemoteConfig.IsReviewing:: True"), std::string::npos)
                << "the answer is in force for this boot";
            continue;
        }
        EXPECT_EQ(r.out, first) << "launch " << i << " differs from the first";
    }
    EXPECT_EQ(server.requests(), kLaunches);
}
}  // namespace
#endif
