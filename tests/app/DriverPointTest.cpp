// The driver's finger and mouse take only points on the screen: through the built game, as
// scripts run it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Json.h"
#include "support/GameScript.h"

#ifdef COURTSIDE_BINARY
namespace {

// Up to the home screen, where the racket and the main camera are.
const char* kToGamePlay = "wait-active HouseAd/CloseButton 30\ntap HouseAd/CloseButton\nwait-scene GamePlay\n";

TEST(DriverPoint, PointsOffTheScreenOrNotFiniteStopTheScript) {
    struct Case {
        std::string script;
        const char* message;
    };
    const std::string home = kToGamePlay;
    // The rows cover both ways to be refused. Finite values outside 1080 by 1920 are off the
    // screen, including 1e39, which a double holds but a float can't; nan and inf are turned down
    // earlier, as not being numbers.
    const Case cases[] = {
        {"frames 1\ntouch 1e308 5\n", "error: line 2: touch: 1e308 5 is off the screen"},
        {"touch 540 -1\n", "error: line 1: touch: 540 -1 is off the screen"},
        {"touch 1080.5 960\n", "error: line 1: touch: 1080.5 960 is off the screen"},
        {"touch 540 1e39\n", "error: line 1: touch: 540 1e39 is off the screen"},
        {"touch nan 5\n", "error: line 1: not a number: \"nan\""},
        {"touch 5 -inf\n", "error: line 1: not a number: \"-inf\""},
        {"pointer 1e308 0\n", "error: line 1: pointer: 1e308 0 is off the screen"},
        {"pointer 540 1920.01\n", "error: line 1: pointer: 540 1920.01 is off the screen"},
        {"pointer NaN 0\n", "error: line 1: not a number: \"NaN\""},
        {home + "touch-world 1e308 0\n", "error: line 4: touch-world: 1e308 0 is off the screen"},
        {home + "touch-world 0 1e30\n", "error: line 4: touch-world: 0 1e30 is off the screen"},
        {home + "touch-world 0 100\n", "error: line 4: touch-world: 0 100 is off the screen"},
        {home + "touch-world inf 0\n", "error: line 4: not a number: \"inf\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const GameScriptRun r = RunGameScript(c.script + "dump\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.dumps.empty()) << "the script stops at the bad line";
        // Searches for the message within the error output, so other text may stand around it.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(DriverPoint, TheScreensEdgesAreOnIt) {
    // Both ends of each axis are used exactly: 0 and 1080 across, 0 and 1920 up. One refusal would
    // stop the script with a non-zero status. The last touch is not released, so it holds through
    // the 30 frames and the racket has time to reach 0, -4.
    const GameScriptRun r = RunGameScript(std::string(kToGamePlay) +
                           "pointer 0 0\npointer 1080 1920\npointer off\n"
                           "touch 0 1920\ntouch 1080 0\nrelease\n"
                           "start training\ntouch-world 0 -4\nframes 30\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    const Json& racket = r.dumps[0]["game"]["racket"];
    ASSERT_TRUE(racket.is_object()) << r.dumps[0]["game"].dump();
    EXPECT_NEAR(racket["x"].get<double>(), 0, 0.05);
    EXPECT_NEAR(racket["y"].get<double>(), -4, 0.05);
}
}  // namespace
#endif
