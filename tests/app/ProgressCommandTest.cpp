// --export-progress and --import-progress on the built game: a played store travels to a fresh
// data folder, and a bad file is refused with its reason and leaves the folder's store alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "support/FileText.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {
// Runs the built game as a child process on a data folder inside a temporary directory and checks
// what exporting and importing progress does to that folder. Game makes one complete run and
// returns its exit status and output; Progress uses it to export a folder's store and returns the
// text, so two stores are compared as exported files. The export stays in the directory as the
// folder's name plus .json, and the tests import that file later. An export must therefore come
// before the import that reads it.
struct GameRun {
    int status = -1;
    std::string out, err;
};

// The script and both outputs use the same three file names on each call, so calls on one
// directory must follow one another. The script's stream is a temporary that closes at the end of
// its statement, so the text is on disk before the game starts.
GameRun Game(const TempDir& dir, const std::string& data, const std::string& args, const std::string& script = "quit\n") {
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --data-dir '" + (dir / data).string() + "' " +
                            args + " < '" + (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() +
                            "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    // A run that didn't exit normally becomes -1, which no exit code can equal.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out.txt"), Slurp(dir / "err.txt")};
}

std::string Progress(const TempDir& dir, const std::string& data) {
    const GameRun r = Game(dir, data, "--export-progress '" + (dir / (data + ".json")).string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    return Slurp(dir / (data + ".json"));
}
}  // namespace

TEST(ProgressCommand, PlayedProgressMovesToAFreshFolderAndBadFilesChangeNothing) {
    TempDir dir;
    ASSERT_EQ(Game(dir, "a", "--script -", "frames 120\nquit\n").status, 0);
    const std::string played = Progress(dir, "a");
    ASSERT_NE(played.find("USER_DATA_PREF"), std::string::npos) << played;

    // Format and version are filled in and only prefs is empty, so the refusal is about the absent
    // profile.
    std::ofstream(dir / "bad.json") << "{\"format\":\"courtside-progress\",\"version\":1,\"prefs\":{}}";
    GameRun r = Game(dir, "a", "--import-progress '" + (dir / "bad.json").string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("error: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("holds no profile"), std::string::npos) << r.err;
    // Exporting again shows the refused import left the store as it was. It also rewrites a.json,
    // the file that folder b imports next.
    EXPECT_EQ(Progress(dir, "a"), played);

    r = Game(dir, "b", "--import-progress '" + (dir / "a.json").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Progress(dir, "b"), played);
}

TEST(ProgressCommand, RefusedWhileAnotherCopyUsesTheFolder) {
    TempDir dir;
    ASSERT_EQ(Game(dir, "a", "--script -", "frames 120\nquit\n").status, 0);
    (void)Progress(dir, "a");
    // A copy still playing on the folder (waiting on its script) holds its lock; the import must not
    // write under it.
    const std::string cmd = std::string("'") + COURTSIDE_BINARY + "' --headless --data-dir '" + (dir / "a").string() +
                            "' --script - > /dev/null 2>&1";
    FILE* playing = popen(cmd.c_str(), "w");
    ASSERT_TRUE(playing);
    std::fputs("frames 1\n", playing);
    // Without the flush the command could stay in this process's buffer and the game would not
    // receive it yet.
    std::fflush(playing);
    // Gives the first copy 1.5 seconds to start and take the lock before the import tries the same
    // folder.
    usleep(1500000);
    const GameRun r = Game(dir, "a", "--import-progress '" + (dir / "a.json").string() + "'");
    // The first copy is told to quit and waited for before the checks, so it has ended by the time
    // the temporary directory goes away.
    std::fputs("quit\n", playing);
    pclose(playing);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("error: another copy of the game"), std::string::npos) << r.err;
}
#endif
