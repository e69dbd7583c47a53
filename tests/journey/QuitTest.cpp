// Ending a run the ways a player or a script ends it: each runs the pause path first, so what
// changed since the last save is on disk for the next launch, except the debug panel's
// clear-all-and-quit, which leaves the store empty.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>

#include "GameProcess.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {

class QuitTest : public ::testing::Test {
protected:
    std::unique_ptr<GameProcess> Launch() {
        auto game = std::make_unique<GameProcess>(COURTSIDE_BINARY, dir / "data", 5);
        EXPECT_TRUE(game->started());
        return game;
    }

    // Boots to the home screen (no ads to close) and opens the debug panel's controls.
    void OpenDebugPanel(GameProcess& game) {
        game.Send("ads fill off");
        game.Send("wait-scene GamePlay 60");
        game.Send("wait-active CheatButton 30");
        for (int i = 0; i < 5; ++i) game.Send("tap CheatButton");
        game.Send("text PasswordInput 531642");
        game.Send("wait-active UnlockAllButton 1");
    }

    // Every item granted from the debug panel: a change that only a save cycle stores.
    size_t UnlockEverything(GameProcess& game) {
        OpenDebugPanel(game);
        game.Send("tap UnlockAllButton");
        auto dump = game.Ask("dump");
        if (!dump) {
            ADD_FAILURE() << "the game stopped:\n" << game.Errors();
            return 0;
        }
        return (*dump)["profile"]["BallsUnlocked"].size();
    }

    std::map<std::string, PrefValue> Stored() {
        auto store = SqlitePrefsBackend::Open(dir / "data" / "prefs.db");
        return store->LoadAll();
    }

    size_t StoredBalls() {
        auto all = Stored();
        auto it = all.find("USER_DATA_PREF");
        if (it == all.end()) return 0;
        auto profile = ParseJson(std::get<std::string>(it->second));
        return profile ? (*profile)["BallsUnlocked"].size() : 0;
    }

    TempDir dir;
};

TEST_F(QuitTest, EveryWayOfQuittingSavesWhatChanged) {
    struct Case {
        const char* name;
        int signal;  // 0: the driver's quit
        bool endOfInput;
    };
    const Case cases[] = {
        {"driver quit", 0, false},
        {"end of input", 0, true},
        {"SIGTERM", SIGTERM, false},
        {"SIGINT", SIGINT, false},
        {"SIGHUP: the terminal closed", SIGHUP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "data");
        auto game = Launch();
        const size_t balls = UnlockEverything(*game);
        ASSERT_GT(balls, 0u);
        ASSERT_EQ(StoredBalls(), 0u) << "already saved before quitting: the case proves nothing";

        if (c.signal) {
            // The game sits waiting for its next line, as a driven game does most of the time.
            ASSERT_EQ(kill(game->pid(), c.signal), 0);
            EXPECT_EQ(game->Wait(), 0) << game->Errors();
        } else {
            if (!c.endOfInput) game->Send("quit");
            EXPECT_EQ(game->Finish(), 0) << game->Errors();
        }
        EXPECT_EQ(StoredBalls(), balls);
    }

    // The next launch of the same folder plays on with them.
    auto game = Launch();
    game->Send("ads fill off");  // a returning player's launch ad would hold the loading
    game->Send("wait-scene GamePlay 60");
    auto dump = game->Ask("dump");
    ASSERT_TRUE(dump) << game->Errors();
    EXPECT_GT((*dump)["profile"]["BallsUnlocked"].size(), 0u);
    EXPECT_EQ(game->Finish(), 0);
}

// The game started from a terminal, which then closes: the kernel hangs the terminal up (SIGHUP)
// and every later write to it fails.
TEST_F(QuitTest, ClosingTheTerminalSavesWhatChanged) {
    int terminal = -1;
    const std::string data = (dir / "data").string();
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(COURTSIDE_BINARY, COURTSIDE_BINARY, "--headless", "--seed", "5", "--data-dir", data.c_str(), "--script",
              "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string commands =
        "ads fill off\nwait-scene GamePlay 60\nwait-active CheatButton 30\ntap CheatButton\ntap CheatButton\n"
        "tap CheatButton\ntap CheatButton\ntap CheatButton\ntext PasswordInput 531642\n"
        "wait-active UnlockAllButton 1\ntap UnlockAllButton\ndump\n";
    ASSERT_EQ(write(terminal, commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
    // The dump's answer: the unlock is made, not yet saved.
    std::string seen;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (seen.find("\"BallsUnlocked\":[\"") == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{terminal, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) continue;
        char chunk[65536];
        const ssize_t n = read(terminal, chunk, sizeof chunk);
        if (n <= 0) break;
        seen.append(chunk, static_cast<size_t>(n));
    }
    ASSERT_NE(seen.find("\"BallsUnlocked\":[\""), std::string::npos)
        << seen.substr(seen.size() > 4000 ? seen.size() - 4000 : 0);
    ASSERT_EQ(StoredBalls(), 0u) << "already saved: the case proves nothing";

    close(terminal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                : "status " + std::to_string(status));
    EXPECT_GT(StoredBalls(), 0u);
}

TEST_F(QuitTest, ClearAllAndQuitLeavesNothingStored) {
    auto game = Launch();
    ASSERT_GT(UnlockEverything(*game), 0u);
    ASSERT_FALSE(Stored().empty());
    game->Send("tap ClearCacheButton");
    game->Send("dump");  // never read: the game has quit
    EXPECT_EQ(game->Finish(), 0) << game->Errors();
    EXPECT_TRUE(Stored().empty());
}

}  // namespace
#endif
