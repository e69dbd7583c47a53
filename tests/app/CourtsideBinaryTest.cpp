// Runs the built game headless with small scripts and checks what the driver prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Json.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {
// What one launch left behind; status stays -1 when there is no normal exit to read a code from.
struct RunResult {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string err;
};

// Runs the game through the shell with the script on standard input, and returns once it has
// ended. Data and output files live in dir, so a second call with the same dir meets the data of
// the first and overwrites its output; the results are read into memory before returning.
RunResult RunGame(const TempDir& dir, const std::string& script, const std::string& extraArgs = "") {
    {
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the shell opens it.
        std::ofstream(dir / "script.txt") << script;
    }
    // The paths are in single quotes so that spaces survive. extraArgs goes in as it is, because
    // it can hold several arguments; callers must quote paths inside it.
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --data-dir '" + (dir / "data").string() +
                            "' " + extraArgs + " < '" + (dir / "script.txt").string() + "' > '" +
                            (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    RunResult r;
    // std::system gives a wait status, not an exit code: on Linux an exit with 2 arrives as 512,
    // and WEXITSTATUS turns it back into 2.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream out(Slurp(dir / "out.txt"));
    // Blank lines count as entries too, so checks on the number of lines see any stray output.
    for (std::string line; std::getline(out, line);) r.lines.push_back(line);
    r.err = Slurp(dir / "err.txt");
    return r;
}
}  // namespace

TEST(CourtsideBinary, HeadlessDumpAfterTenFrames) {
    TempDir dir;
    // The script mixes in a comment line, a trailing comment and a blank line, which must all be
    // skipped. The bogus command after quit must never be reached, since an unknown command ends
    // the run with status 2.
    const RunResult r = RunGame(dir, "# boot and look\nframes 10   # ten frames\n\ndump\nquit\nbogus\n", "--seed 7 --script -");
    ASSERT_EQ(r.status, 0) << r.err;
    // Only dump prints; frames and quit leave standard output empty.
    ASSERT_EQ(r.lines.size(), 1u);
    std::string error;
    auto dump = ParseJson(r.lines[0], &error);
    ASSERT_TRUE(dump) << error;
    EXPECT_EQ(GetString(*dump, "scene"), "Init");
    EXPECT_EQ(GetInt(*dump, "frame"), 10);
    for (const char* key : {"frame", "time", "scene", "objects", "game", "boot", "ads", "profile", "prefs"})
        EXPECT_TRUE(dump->contains(key)) << key;
    bool bus = false;
    for (const Json& o : (*dump)["objects"]) bus |= GetString(o, "name") == "MessageBus";
    EXPECT_TRUE(bus) << r.lines[0];
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.db"));
}

TEST(CourtsideBinary, BadScriptLinesStopWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 2\n# fine so far\nbogus 1\n", "error: line 3: unknown command \"bogus\""},
        {"frames ten\n", "error: line 1: not a whole number: \"ten\""},
        {"seconds 1 2\n", "error: line 1: seconds takes 1 argument"},
        {"touch 10\n", "error: line 1: touch takes 2 arguments"},
        {"frames -1\n", "error: line 1: frame count out of range"},
        {"network maybe\n", "error: line 1: network takes on or off"},
        {"screenshot shot.png\n", "error: line 1: screenshot needs --render"},
        {"wait-scene GamePlay 0.2\n", "error: line 1: scene GamePlay not loaded after 0.2 s"},
        {"wait-active Nothing 0.1\n", "error: line 1: no active object named Nothing"},
        {"tap Nothing\n", "error: line 1: no active object named Nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A fresh folder for each case, so no run starts from data an earlier one stored.
        TempDir dir;
        const RunResult r = RunGame(dir, c.script);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(CourtsideBinary, BadSettingsFileStopsStartUp) {
    TempDir dir;
    std::ofstream(dir / "settings.json") << R"({"no_such_setting": 1})";
    const RunResult r = RunGame(dir, "dump\n", "--settings '" + (dir / "settings.json").string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown setting \"no_such_setting\""), std::string::npos) << r.err;
    // The script asks for a dump, so empty output shows that the game stopped before running it.
    EXPECT_TRUE(r.lines.empty());
}
TEST(CourtsideBinary, FrameStatsFileSummaryAndDumpSection) {
    TempDir dir;
    const std::filesystem::path stats = dir / "frames.txt";
    // The dump comes after 30 frames and 5 more follow, so the dump's count and the file's differ:
    // 30 against 35.
    const RunResult r = RunGame(dir, "frames 30\ndump\nframes 5\nquit\n", "--frame-stats '" + stats.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    auto dump = ParseJson(r.lines[0]);
    ASSERT_TRUE(dump);
    const Json& frames = (*dump)["frames"];
    EXPECT_EQ(GetInt(frames, "count"), 30) << frames.dump();
    // Checks the order of the figures only, since the times themselves depend on the machine.
    EXPECT_GE(frames["max"].get<double>(), frames["p99"].get<double>());
    EXPECT_GE(frames["p99"].get<double>(), frames["median"].get<double>());

    // A header, then one line per frame: number, three times in ms, uploads, decodes.
    std::istringstream file(Slurp(stats));
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    // A search from the end limited to position 0 matches only at the start of the line.
    EXPECT_EQ(line.rfind("#", 0), 0u) << line;
    int count = 0;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        long frame = 0;
        double frameMs = -1, updateMs = -1, drawMs = -1;
        int uploads = -1, decodes = -1;
        ASSERT_TRUE(fields >> frame >> frameMs >> updateMs >> drawMs >> uploads >> decodes) << line;
        // Frames are numbered from 1 without gaps; count also ends as the number of lines.
        EXPECT_EQ(frame, ++count);
        EXPECT_GE(frameMs, 0);
        EXPECT_EQ(uploads, 0);  // nothing is drawn without --render
    }
    EXPECT_EQ(count, 35);
    EXPECT_NE(r.err.find("frame stats: 35 frames, median"), std::string::npos) << r.err;

    // The parent folders do not exist, so the file cannot be opened, and the game must refuse with
    // status 2 although the script itself is fine.
    const RunResult bad = RunGame(dir, "quit\n", "--frame-stats '" + (dir / "no" / "such" / "f.txt").string() + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("cannot write the frame statistics file"), std::string::npos) << bad.err;
}
#endif
