// The shop and the debug panel reached by the automation driver in the built game: taps only,
// and the `text` command for the access code.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Json.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {
// What one game process left behind: its exit code, the JSON objects it printed, in order, and its
// error output for failure messages. A status of -1 stands for a process that did not exit
// normally.
struct DriverRun {
    int status = -1;
    std::vector<Json> dumps;
    std::string err;
};

// Runs the built game once on a script, with its files in a temporary directory, and copies all
// results into the returned value before `dir` goes out of scope.
DriverRun Play(const std::string& script) {
    TempDir dir;
    // The unnamed stream is closed at the end of the statement, so the script is written out
    // before the game starts.
    std::ofstream(dir / "script.txt") << script;
    // No test reaches the internet: the location lookups go to a closed local port.
    std::ofstream(dir / "settings.json")
        << R"({"geolocation_base_url":"http://127.0.0.1:9","world_time_base_url":"http://127.0.0.1:9"})";
    // std::system takes one shell line, so the paths are quoted to keep spaces in them together,
    // and redirection separates the two output streams.
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --seed 3 --data-dir '" +
                            (dir / "data").string() + "' --settings '" + (dir / "settings.json").string() +
                            "' --script '" + (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() +
                            "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    DriverRun r;
    // std::system returns a wait status, from which the exit code has to be extracted: on Linux,
    // exit code 1 arrives as 256.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream out(dir / "out.txt");
    // Other output is skipped: only a line that parses as a JSON object is kept.
    for (std::string line; std::getline(out, line);)
        if (auto j = ParseJson(line); j && j->is_object()) r.dumps.push_back(*j);
    std::stringstream err;
    // With an empty file this insertion sets failbit on `err`, but str() still returns an empty
    // string.
    err << std::ifstream(dir / "err.txt").rdbuf();
    r.err = err.str();
    return r;
}

// The text of the active object whose path ends with `suffix`; "<none>" when there is none.
std::string TextAt(const Json& dump, const std::string& suffix) {
    for (const Json& o : dump["objects"]) {
        const std::string path = GetString(o, "path").value_or("");
        // The size test comes first because the unsigned subtraction would wrap for a path shorter
        // than the suffix. The match is by characters, not by path segments, and the first object
        // in the dump that fits wins.
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return GetString(o, "text").value_or("");
    }
    return "<none>";
}
bool Shown(const Json& dump, const std::string& suffix) { return TextAt(dump, suffix) != "<none>"; }

const char* kToMenu =
    "wait-active HouseAd/CloseButton 30\n"  // a first launch opens with the app-open ad
    "tap HouseAd/CloseButton\n"
    "wait-active BallButton 10\n";

TEST(ShopDriver, TheShopIsPlayedWithTapsAlone) {
    // Three dumps: the beach ball picked, the same ball after its ad, and the racket page. The six
    // seconds before the ad is closed matter, as the unlock depends on the reward having been
    // earned.
    const DriverRun r = Play(std::string(kToMenu) +
                       "tap BallButton\n"
                       "seconds 0.5\n"
                       "tap ball_beach\n"
                       "dump\n"
                       "tap BallUnlock\n"
                       "wait-active HouseAd/CloseButton 10\n"
                       "seconds 6\n"
                       "tap HouseAd/CloseButton\n"
                       "frames 5\n"
                       "dump\n"
                       "tap UIShop/CloseButton\n"
                       "seconds 0.5\n"
                       "tap BacketButton\n"
                       "seconds 0.5\n"
                       "tap racket_blue\n"
                       "dump\n");
    // Fatal checks, since the lines below index into the dumps and a failed run may have produced
    // fewer.
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(TextAt(r.dumps[0], "BallUnlock/TextOK"), "Unlock");
    EXPECT_TRUE(Shown(r.dumps[0], "BallUnlock/BallAdsIcon"));
    EXPECT_EQ(TextAt(r.dumps[0], "BallNameText"), "Beach Day");
    EXPECT_EQ(TextAt(r.dumps[1], "BallUnlock/TextOK"), "Selected");
    EXPECT_EQ(r.dumps[1]["profile"]["BallSelected"], "ball_beach");
    EXPECT_FALSE(Shown(r.dumps[2], "BallGroup"));
    EXPECT_TRUE(Shown(r.dumps[2], "RacketUnlockNow"));
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // level number open.
    EXPECT_EQ(TextAt(r.dumps[2], "RacketLevelUnlockText").rfind("Unlock at level ", 0), 0u);
}

TEST(ShopDriver, TheDebugPanelOpensOnlyForTheExactCode) {
    const DriverRun r = Play(std::string(kToMenu) +
                       "tap CheatButton\ntap CheatButton\ntap CheatButton\ntap CheatButton\ntap CheatButton\n"
                       "text PasswordInput 531642 \n"  // a trailing space is refused
                       "dump\n"
                       "text PasswordInput 531642\n"
                       "tap EnableDebugToggle\n"
                       "tap UnlockAllButton\n"
                       "dump\n"
                       "tap UICheat/CloseButton\n"
                       "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_TRUE(Shown(r.dumps[0], "UICheat/Card/PasswordGo"));
    EXPECT_FALSE(Shown(r.dumps[0], "UICheat/Card/ContentGo"));
    // Seven asterisks for six digits and the space: the field keeps what was typed without
    // trimming it.
    EXPECT_EQ(TextAt(r.dumps[0], "PasswordInput/Text"), "*******");
    EXPECT_TRUE(Shown(r.dumps[1], "UICheat/Card/ContentGo"));
    EXPECT_EQ(r.dumps[1]["prefs"]["UICheat_IsEnableDebug"], 1);
    EXPECT_EQ(r.dumps[1]["profile"]["BallsUnlocked"].size(), 12u);
    EXPECT_FALSE(Shown(r.dumps[2], "UICheat"));
}
}  // namespace
#endif
