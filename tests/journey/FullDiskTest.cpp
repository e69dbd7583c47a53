// `--frame-stats FILE` on a full disk (/dev/full): the failed write is said once, the game plays
// on without the file, and the run still ends through the quit path with its summary.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "GameProcess.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {

constexpr const char* kFailure = "cannot write the frame statistics file /dev/full";

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class FullDiskTest : public ::testing::Test {
protected:
    size_t StoredBalls() {
        auto store = SqlitePrefsBackend::Open(dir / "data" / "prefs.db");
        auto all = store->LoadAll();
        auto it = all.find("USER_DATA_PREF");
        if (it == all.end()) return 0;
        auto profile = ParseJson(std::get<std::string>(it->second));
        return profile ? (*profile)["BallsUnlocked"].size() : 0;
    }

    const GameLaunch kFullDisk{{"--frame-stats", "/dev/full"}};
    TempDir dir;
};

TEST_F(FullDiskTest, HeadlessPlaysOnAndSavesWhatChanged) {
    GameProcess game(COURTSIDE_BINARY, dir / "data", 5, kFullDisk);
    ASSERT_TRUE(game.started());
    game.Send("ads fill off");
    game.Send("wait-scene GamePlay 60");
    // Far more frames than one buffer of lines: the write fails early in them.
    game.Send("frames 3000");
    game.Send("wait-active CheatButton 30");
    for (int i = 0; i < 5; ++i) game.Send("tap CheatButton");
    game.Send("text PasswordInput 531642");
    game.Send("wait-active UnlockAllButton 1");
    game.Send("tap UnlockAllButton");
    auto dump = game.Ask("dump");
    ASSERT_TRUE(dump) << "the game stopped:\n" << game.Errors();
    const size_t balls = (*dump)["profile"]["BallsUnlocked"].size();
    ASSERT_GT(balls, 0u);
    game.Send("frames 3000");
    EXPECT_EQ(game.Finish(), 0) << game.Errors();

    const std::string errors = game.Errors();
    EXPECT_EQ(Count(errors, kFailure), 1u) << errors;
    EXPECT_NE(errors.find("frame stats: "), std::string::npos) << "no summary at exit:\n" << errors;
    EXPECT_EQ(StoredBalls(), balls);
}

TEST_F(FullDiskTest, TheWindowPlaysOnAndEndsThroughTheQuitPathWhenTheTerminalCloses) {
    GameLaunch window = kFullDisk;
    window.window = true;
    GameProcess game(COURTSIDE_BINARY, dir / "data", 5, window);
    ASSERT_TRUE(game.started());
    // Frames come at the window's own pace; wait until the file has failed, and a little more.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Count(game.Errors(), kFailure) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_EQ(kill(game.pid(), SIGHUP), 0);
    EXPECT_EQ(game.Wait(), 0) << game.Errors();

    const std::string errors = game.Errors();
    EXPECT_EQ(Count(errors, kFailure), 1u) << errors;
    EXPECT_NE(errors.find("frame stats: "), std::string::npos) << "no summary at exit:\n" << errors;
}

}  // namespace
#endif
