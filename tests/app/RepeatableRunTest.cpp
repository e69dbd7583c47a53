// Headless runs that talk to a server repeat exactly: the same script, seed and loopback answers
// print the same thing at every launch, and an answer given at once is in force for the boot that
// asked for it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "analytics/LoopbackServer.h"
#include "platform/engine/Json.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {
// The dumps' frame statistics are wall-clock measurements: the one part of a dump no launch repeats.
std::string WithoutFrameTimes(const std::string& lines) {
    std::istringstream in(lines);
    std::string out, line;
    while (std::getline(in, line)) {
        auto value = ParseJson(line);
        if (value && value->is_object()) value->erase("frames");
        out += (value ? DumpJson(*value) : line) + "\n";
    }
    return out;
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
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out.txt"), Slurp(dir / "err.txt")};
}

TEST(RepeatableRun, SameScriptSeedAndAnswersGiveTheSameRunAtEveryLaunch) {
    LoopbackServer server;
    // Settings a player would notice: no app-open ad, under review, a bot that angers early.
    server.Answer(200, R"({"open_ad_on_off":false,"IsReviewing":true,"inter_ad_capping_time":12,)"
                       R"("BotAngry":{"FirstScore":2,"Step":2,"PercentSpeedUp":0.5,"AngryCount":3,)"
                       R"("BallRandomBotPos":10,"BallRandomPosPercent":30}})");
    const std::string settings = R"({"remote_config_url":")" + server.url() + R"("})";
    // What the run did, printed at the end; the log is read apart (some of its lines name the
    // wall-clock time, which no later launch can repeat).
    const std::string script =
        "wait-scene GamePlay 30\n"
        "dump\n"
        "start training\n"
        "autoplay on\n"
        "seconds 8\n"
        "dump\n"
        "events\n"
        "logs\n";
    std::string first;
    constexpr int kLaunches = 4;
    for (int i = 0; i < kLaunches; ++i) {
        SCOPED_TRACE(i);
        const GameRun r = Launch(settings, script);
        ASSERT_EQ(r.status, 0) << r.err;
        const size_t logsAt = r.out.rfind("\n[", r.out.size() - 2);
        ASSERT_NE(logsAt, std::string::npos);
        const std::string run = WithoutFrameTimes(r.out.substr(0, logsAt));
        EXPECT_NE(r.out.find("FirebaseRemoteConfig.IsReviewing:: True", logsAt), std::string::npos)
            << "the answer is in force for this boot";
        if (i > 0) {
            EXPECT_EQ(run, first) << "launch " << i << " differs from the first";
            continue;
        }
        first = run;
        auto boot = ParseJson(run.substr(0, run.find('\n')));
        ASSERT_TRUE(boot) << run;
        EXPECT_TRUE((*boot)["ads"]["showing"].is_null()) << "the served settings turned the app-open ad off";
    }
    EXPECT_EQ(server.requests(), kLaunches);
}
}  // namespace
#endif
