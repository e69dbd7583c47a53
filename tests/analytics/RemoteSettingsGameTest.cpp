// The built game against hostile remote settings: an answer nested far past the limit, fetched
// from a loopback server, and the same text found in the stored cache at launch. Either used to
// overflow the stack; now the game logs why, keeps its defaults and plays on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "LoopbackServer.h"
#include "analytics/FirebaseManager.h"
#include "journey/GameProcess.h"
#include "platform/engine/PlayerPrefs.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {
std::string Deep(int depth) {
    return R"({"inter_ad_capping_time":30,"deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Runs the game until its log shows `part` (true) or about a minute of game time has passed.
bool RunUntilLogged(GameProcess& game, const std::string& part) {
    for (int i = 0; i < 60; ++i) {
        game.Send("seconds 1");
        auto logs = game.Ask("logs");
        if (!logs) return false;
        if (DumpJson(*logs).find(part) != std::string::npos) return true;
    }
    return false;
}

class RemoteSettingsGameTest : public ::testing::Test {
protected:
    // The game reads its settings override from the environment, as a player's shell would set it.
    void UseSettings(const std::string& json) {
        const auto file = dir / "settings.json";
        std::ofstream(file) << json;
        setenv("COURTSIDE_SETTINGS", file.c_str(), 1);
    }
    void TearDown() override { unsetenv("COURTSIDE_SETTINGS"); }

    TempDir dir;
};

TEST_F(RemoteSettingsGameTest, ADeeplyNestedAnswerIsRefusedAndTheGamePlaysOn) {
    LoopbackServer server;
    server.Answer(200, Deep(70000));
    UseSettings(R"({"remote_config_url":")" + server.url() + R"("})");
    GameProcess game(COURTSIDE_BINARY, dir / "data", 3);
    ASSERT_TRUE(game.started());
    game.Send("ads fill off");  // a launch ad would hold the loading under it
    EXPECT_TRUE(RunUntilLogged(game, "Reason: answer is not JSON: nesting deeper than 512 levels")) << game.Errors();
    game.Send("wait-scene GamePlay");
    EXPECT_TRUE(game.Ask("dump"));
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0) << game.Errors();
    EXPECT_GE(server.requests(), 1);
}

TEST_F(RemoteSettingsGameTest, ADeeplyNestedCacheGivesTheDefaultsAndTheGamePlaysOn) {
    std::filesystem::create_directories(dir / "data");
    ASSERT_TRUE(PlayerPrefs::UseSqlite(dir / "data" / "prefs.db"));
    PlayerPrefs::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, Deep(70000));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::UseMemory();

    UseSettings(R"({"remote_config_url":""})");
    GameProcess game(COURTSIDE_BINARY, dir / "data", 3);
    ASSERT_TRUE(game.started());
    game.Send("ads fill off");  // a launch ad would hold the loading under it
    game.Send("wait-scene GamePlay");
    auto logs = game.Ask("logs");
    ASSERT_TRUE(logs) << game.Errors();
    EXPECT_NE(DumpJson(*logs).find("ParseConfig: error: nesting deeper than 512 levels"), std::string::npos);
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0) << game.Errors();
}
}  // namespace
#endif
