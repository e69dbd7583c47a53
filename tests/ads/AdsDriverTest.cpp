// The driver's `ads` command and dump member, end to end through the built game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "analytics/LoopbackServer.h"
#include "platform/engine/Json.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {
// What one run of the game left behind: its exit code, or -1 when it did not exit normally, the
// JSON lines of its standard output, and all of its error output.
struct ScriptRun {
    int status = -1;
    std::vector<Json> lines;
    std::string err;
};

// Runs the game in a process of its own with a fresh directory, so no saved profile carries over
// from one run to the next.
ScriptRun RunScript(const std::string& script, const std::string& settings = "{}") {
    TempDir dir;
    // The unnamed stream closes at the end of the statement, so the script is fully written before
    // the game reads it. The settings file relies on the same.
    std::ofstream(dir / "script.txt") << script;
    std::ofstream(dir / "settings.json") << settings;
    // The quotes keep paths with spaces whole for the shell; a path containing a single quote
    // would end them early.
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --data-dir '" + (dir / "data").string() +
                            "' --settings '" + (dir / "settings.json").string() + "' < '" + (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() +
                            "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    ScriptRun r;
    // A process ended by a signal has no exit code and stays at -1, which none of the tests
    // accept.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);) {
        auto j = ParseJson(line);
        // Output that is not JSON is skipped, so the line counts in the tests cover JSON lines
        // only.
        if (j) r.lines.push_back(*j);
    }
    std::ifstream err(dir / "err.txt");
    std::stringstream s;
    s << err.rdbuf();
    r.err = s.str();
    return r;
}

TEST(AdsDriver, RequestsShowHouseAdsThatThePlayerCloses) {
    // The last command is wrong on purpose: it ends the run with an error after everything before
    // it has been carried out.
    const ScriptRun r = RunScript(
        "ads latency 0.1\n"
        "wait-active HouseAd/CloseButton 30\n"  // the boot's app-open ad on a first launch
        "tap HouseAd/CloseButton\n"
        "ads init\n"
        "seconds 10\n"  // past the spacing, counted from the gameplay scene's start
        "ads banner top\n"
        "ads interstitial endgame\n"
        "frames 2\n"
        "dump\n"
        "seconds 3.1\n"
        "tap HouseAd/CloseButton\n"
        "frames 1\n"  // the SDK reports the close on the next frame
        "ads interstitial mainmenu\n"  // too early right after one
        "ads reward off\n"
        "ads rewarded shop\n"
        "seconds 5.5\n"
        "tap HouseAd/CloseButton\n"
        "frames 1\n"
        "dump\n"
        "ads fill maybe\n");
    EXPECT_EQ(r.status, 2);
    // The script has 20 lines, so the reported number also shows that every earlier command was
    // accepted.
    EXPECT_NE(r.err.find("error: line 20: ads fill takes on or off"), std::string::npos) << r.err;
    // Two dumps and three ad results, in the order they were printed. The first dump precedes the
    // endgame result because that ad reports only once it is closed. The count is asserted because
    // the checks below index into the lines.
    ASSERT_EQ(r.lines.size(), 5u) << r.err;
    EXPECT_EQ(r.lines[0]["ads"], Json::parse(R"({"showing":"interstitial","banner":"top"})"));
    EXPECT_EQ(r.lines[1], Json::parse(R"({"ad":"interstitial","placement":"endgame","success":true})"));
    EXPECT_EQ(r.lines[2], Json::parse(R"({"ad":"interstitial","placement":"mainmenu","success":false})"));
    // With the reward switched off, closing the ad counts as a failure, here with the reason
    // "Closed".
    EXPECT_EQ(r.lines[3], Json::parse(R"({"ad":"rewarded","placement":"shop","success":false,"error":"Closed"})"));
    // The banner outlasts both full-screen ads.
    EXPECT_EQ(r.lines[4]["ads"], Json::parse(R"({"showing":null,"banner":"top"})"));
    // Unit identifiers never reach the terminal.
    EXPECT_EQ(r.err.find("0000000000000000"), std::string::npos) << r.err;
}

TEST(AdsDriver, TheRallyStandsStillUnderTheAppOpenAdOfAReturn) {
    // Declared before the run so that it can answer while the game is starting up; its address
    // goes into the settings below.
    LoopbackServer server;  // remote settings: an app-open ad at every return, no interstitials
    server.Answer(200, R"({"open_ad_capping_time":0,"inter_ad_show_level":99})");
    const ScriptRun r = RunScript(
        "wait-active HouseAd/CloseButton 30\n"
        "tap HouseAd/CloseButton\n"
        "wait-scene GamePlay 30\n"
        "start training\n"
        "autoplay on\n"
        "seconds 4\n"
        "app pause\n"
        "frames 1\n"
        "app resume\n"
        "frames 3\n"
        "dump\n"
        "seconds 5\n"
        "dump\n"
        "tap HouseAd/CloseButton\n"
        "frames 2\n"
        "dump\n",
        R"({"remote_config_url":")" + server.url() + R"("})");
    // Both assertions stop the test here, before the missing lines of a failed run would be
    // indexed.
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.err;
    const Json& under = r.lines[0];
    const Json& later = r.lines[1];
    EXPECT_EQ(under["ads"]["showing"], "app_open");
    EXPECT_TRUE(under["game"]["isPlayingGame"].get<bool>()) << "mid-rally";
    // The score must be above zero, so that the equality check further down compares a rally that
    // had really begun.
    EXPECT_GT(under["game"]["curScore"].get<int>(), 0);
    EXPECT_EQ(later["ads"]["showing"], "app_open");
    // The script lets 5 seconds pass between these two dumps, yet the game's own time must be
    // identical.
    EXPECT_EQ(later["time"], under["time"]) << "game time stood still";
    EXPECT_EQ(later["game"]["curScore"], under["game"]["curScore"]) << "no point scored unseen";
    EXPECT_EQ(later["game"]["ball"], under["game"]["ball"]);
    // Shows that the loop kept drawing frames in between. Without this, a run that had simply
    // stalled would pass the equality checks above.
    EXPECT_GT(later["frame"].get<int>(), under["frame"].get<int>() + 290);
    // Two frames after the tap the ad is gone, so the pause does not hold the player for good.
    EXPECT_TRUE(r.lines[2]["ads"]["showing"].is_null());
}

// The back key (Escape; a game controller's B arrives as the same key) closes a full-screen ad
// once its close button is up, through the ad's own close: the SDK reports it closed.
TEST(AdsDriver, TheBackKeyClosesTheLaunchAdDuringTheLoading) {
    const ScriptRun r = RunScript(
        "wait-active HouseAd/CloseButton 30\n"
        "dump\n"
        "key ESC\n"
        "frames 2\n"
        "dump\n"
        "wait-scene GamePlay 30\n"
        "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.err;
    EXPECT_EQ(r.lines[0]["scene"], "Init");
    EXPECT_EQ(r.lines[0]["ads"]["showing"], "app_open");
    EXPECT_TRUE(r.lines[1]["ads"]["showing"].is_null());
    EXPECT_NE(r.err.find("App Open ad dismissed."), std::string::npos) << "the ad's own close path";
    EXPECT_EQ(r.lines[2]["scene"], "GamePlay") << "the loading goes on";
}

// During an interstitial's countdown the key does nothing; once the ad may close, it closes the
// ad and only the ad: what was open under it stays open.
TEST(AdsDriver, TheBackKeyClosesAnAdOnlyOnceItMayCloseAndNothingUnderIt) {
    const ScriptRun r = RunScript(
        "wait-active HouseAd/CloseButton 30\n"
        "key ESC\n"
        "wait-scene GamePlay 30\n"
        "wait-active MainMenu 30\n"
        "ads init\n"
        "seconds 10\n"
        "tap SettingToogle\n"  // the settings drop-down, which the back key also folds away
        "frames 2\n"
        "ads interstitial mainmenu\n"
        "frames 2\n"
        "key ESC\n"  // in the countdown: neither the ad nor the drop-down under it closes
        "frames 2\n"
        "dump\n"
        "seconds 3.1\n"
        "key ESC\n"
        "frames 2\n"
        "dump\n"
        "ads rewarded shop\n"  // may close at once
        "frames 2\n"
        "key ESC\n"
        "frames 2\n"
        "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 5u) << r.err;
    EXPECT_EQ(r.lines[0]["ads"]["showing"], "interstitial") << "closing is not allowed yet";
    EXPECT_EQ(r.lines[1], Json::parse(R"({"ad":"interstitial","placement":"mainmenu","success":true})"));
    EXPECT_TRUE(r.lines[2]["ads"]["showing"].is_null());
    EXPECT_EQ(r.lines[3], Json::parse(R"({"ad":"rewarded","placement":"shop","success":false,"error":"Closed"})"));
    EXPECT_TRUE(r.lines[4]["ads"]["showing"].is_null());
    bool settingsOpen = false;
    for (const Json& o : r.lines[4]["objects"])
        if (o["name"] == "SettingToogle") settingsOpen = o.value("isOn", false);
    EXPECT_TRUE(settingsOpen) << "the key closed the ad only";
}

// The app-open ad of a return over a rally: the key closes the ad, and the rally waits on the
// pause card for the player, as after a tap on the close button.
TEST(AdsDriver, TheBackKeyClosesTheAppOpenAdOfAReturnAndTheRallyWaitsPaused) {
    LoopbackServer server;  // remote settings: an app-open ad at every return, no interstitials
    server.Answer(200, R"({"open_ad_capping_time":0,"inter_ad_show_level":99})");
    const ScriptRun r = RunScript(
        "wait-active HouseAd/CloseButton 30\n"
        "key ESC\n"
        "wait-scene GamePlay 30\n"
        "start training\n"
        "autoplay on\n"
        "seconds 4\n"
        "app pause\n"
        "frames 1\n"
        "app resume\n"
        "frames 3\n"
        "dump\n"
        "key ESC\n"
        "frames 2\n"
        "dump\n",
        R"({"remote_config_url":")" + server.url() + R"("})");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.err;
    EXPECT_EQ(r.lines[0]["ads"]["showing"], "app_open");
    EXPECT_TRUE(r.lines[1]["ads"]["showing"].is_null());
    bool paused = false;
    for (const Json& o : r.lines[1]["objects"]) paused |= o["name"] == "UIPause";
    EXPECT_TRUE(paused) << "the key that closed the ad did not also take the pause card away";
    EXPECT_TRUE(r.lines[1]["game"]["isPlayingGame"].get<bool>());
}

// A window or page that only loses the keyboard stays in the foreground: no app-open ad when it
// gets it back; going to the background and back brings one.
TEST(AdsDriver, OnlyAReturnFromTheBackgroundShowsTheAppOpenAd) {
    LoopbackServer server;  // remote settings: an app-open ad at every return, no interstitials
    server.Answer(200, R"({"open_ad_capping_time":0,"inter_ad_show_level":99})");
    const ScriptRun r = RunScript(
        "wait-active HouseAd/CloseButton 30\n"
        "key ESC\n"
        "wait-active MainMenu 30\n"
        "seconds 1\n"
        "app blur\n"
        "frames 2\n"
        "app focus\n"
        "frames 3\n"
        "dump\n"
        "app pause\n"
        "frames 1\n"
        "app resume\n"
        "frames 3\n"
        "dump\n",
        R"({"remote_config_url":")" + server.url() + R"("})");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.err;
    EXPECT_TRUE(r.lines[0]["ads"]["showing"].is_null()) << "the keyboard's return is no return to the app";
    EXPECT_EQ(r.lines[1]["ads"]["showing"], "app_open");
}

// Each case runs in a new process, so one refusal cannot affect the next. The first three carry
// bad arguments; the last is a well-formed command that fails because no "ads init" came before
// it.
TEST(AdsDriver, BadValuesAreRefused) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {{"ads latency -1", "out of range"},
                 {"ads latency soon", "soon"},
                 {"ads volume up", "ads takes fill"},
                 {"ads interstitial mainmenu", "not initialised"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptRun r = RunScript(std::string(c.line) + "\n");
        EXPECT_EQ(r.status, 2);
        // Looks for a fragment only, so the rest of the message may be reworded freely.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}
}  // namespace
#endif
