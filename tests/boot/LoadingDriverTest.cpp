// The loading as the built game shows it: the bar is full on the last loading frame whatever
// becomes of the launch ad, and leaving and coming back during the loading brings no ad up.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {

struct GameRun {
    int status = -1;
    std::string err;
    std::vector<Json> dumps;
};

// A first launch (fresh data folder: the launch ad is due) driven by `script`.
GameRun Launch(const std::string& script) {
    TempDir dir;
    std::ofstream(dir / "script.txt") << script << "quit\n";
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --data-dir '" + (dir / "data").string() +
                            "' < '" + (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() +
                            "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    GameRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = Slurp(dir / "err.txt");
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);)
        if (auto dump = ParseJson(line); dump && dump->is_object() && dump->contains("scene")) r.dumps.push_back(*dump);
    return r;
}

std::string PercentText(const Json& dump) {
    for (const Json& object : dump["objects"])
        if (object.value("name", "") == "PercentText") return object.value("text", "");
    return {};
}

TEST(Loading, TheBarIsFullOnTheLastLoadingFrameWhenTheLaunchAdCannotLoad) {
    for (const char* setup : {"ads fill off\n", "network off\n"}) {
        SCOPED_TRACE(setup);
        std::string script = setup;
        for (int i = 0; i < 600; ++i) script += "frames 1\ndump\n";
        const GameRun r = Launch(script);
        ASSERT_EQ(r.status, 0) << r.err;
        const Json* last = nullptr;  // the last dump on the loading screen
        bool home = false;
        for (const Json& dump : r.dumps) {
            if (dump.value("scene", "") != "Init") {
                home = true;
                break;
            }
            last = &dump;
        }
        ASSERT_TRUE(home && last);
        EXPECT_EQ(PercentText(*last), "100%");
        EXPECT_DOUBLE_EQ((*last)["boot"].value("progress", -1.0), 1.0);
    }
}

TEST(Loading, AReturnDuringTheLoadingShowsNoAdAndTheLaunchAdComesAtItsStep) {
    const GameRun r = Launch(
        "ads latency 0.1\n"
        "frames 96\n"  // 1.6 s: the launch ad is loaded, its step (90 %) not reached
        "app pause\nframes 3\napp resume\nframes 3\ndump\n"
        "wait-active HouseAd/CloseButton 10\ndump\n"
        "tap HouseAd/CloseButton\nwait-scene GamePlay\nseconds 1\n"
        "app pause\nframes 3\napp resume\nframes 3\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    const Json& back = r.dumps[0];
    EXPECT_EQ(back.value("scene", ""), "Init");
    EXPECT_TRUE(back["ads"]["showing"].is_null()) << back["ads"];
    EXPECT_LT(back["boot"].value("progressMax", 1.0), 0.9);

    const Json& launchAd = r.dumps[1];
    EXPECT_EQ(launchAd["ads"].value("showing", ""), "app_open");
    EXPECT_GE(launchAd["boot"].value("progressMax", 0.0), 0.9) << "shown at the loading's own ad step";

    // With the game up, a return goes through the usual spacing (30 s by default): nothing yet.
    const Json& afterBoot = r.dumps[2];
    EXPECT_EQ(afterBoot.value("scene", ""), "GamePlay");
    EXPECT_TRUE(afterBoot["ads"]["showing"].is_null());
}

}  // namespace
#endif
