// Two copies of the game on one data folder would each save over what the other saved, so the
// second refuses to start, says why, and writes nothing; the folder is free again once the first
// has ended (however it ended).
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <map>
#include <sstream>

#include "GameProcess.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        all[entry.path().lexically_relative(dir).string()] = bytes.str();
    }
    return all;
}

// The files that differ between two snapshots, by name.
std::string Changed(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) names += name + " ";
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) names += name + " ";
    return names;
}

class SecondCopyTest : public ::testing::Test {
protected:
    std::filesystem::path data() const { return dir / "data"; }

    // A copy that has booted to the home screen and stored what a launch stores.
    std::unique_ptr<GameProcess> Running(int seed) {
        auto game = std::make_unique<GameProcess>(COURTSIDE_BINARY, data(), seed);
        EXPECT_TRUE(game->started());
        game->Send("ads fill off");
        game->Send("wait-scene GamePlay 60");
        EXPECT_TRUE(game->Ask("dump")) << game->Errors();
        return game;
    }

    TempDir dir;
};

TEST_F(SecondCopyTest, ASecondCopyOnTheSameFolderRefusesToStartAndWritesNothing) {
    auto first = Running(5);
    const auto before = Contents(data());
    ASSERT_TRUE(before.count("prefs.db")) << "the first copy stored nothing: the case proves nothing";

    struct Case {
        const char* name;
        GameLaunch launch;
    };
    const Case cases[] = {
        {"headless", {}},
        {"headless with a frame statistics file", {{"--frame-stats", (dir / "frames.txt").string()}}},
        {"window", {{}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess second(COURTSIDE_BINARY, data(), 6, c.launch);
        ASSERT_TRUE(second.started());
        second.Send("start training");
        second.Send("dump");
        EXPECT_FALSE(second.ReadLine(10)) << "the second copy ran";
        kill(second.pid(), SIGTERM);  // a window that did start would never end by itself
        EXPECT_NE(second.Finish(), 0);
        const std::string errors = second.Errors();
        EXPECT_NE(errors.find("another copy of the game (process " + std::to_string(first->pid()) + ")"),
                  std::string::npos)
            << errors;
        EXPECT_NE(errors.find(data().string()), std::string::npos) << errors;
        EXPECT_EQ(Changed(before, Contents(data())), "") << "the refused copy wrote into the folder";
        EXPECT_FALSE(std::filesystem::exists(dir / "frames.txt"));
    }

    // The first copy plays on, unaware, and ends as usual.
    auto dump = first->Ask("dump");
    ASSERT_TRUE(dump) << first->Errors();
    EXPECT_EQ((*dump)["scene"], "GamePlay");
    EXPECT_EQ(first->Finish(), 0) << first->Errors();
}

TEST_F(SecondCopyTest, TheFolderIsFreeOnceTheFirstCopyHasEnded) {
    struct Case {
        const char* name;
        int signal;  // 0: the end of its input
    };
    const Case cases[] = {
        {"quit", 0},
        {"killed", SIGKILL},  // no quit path at all: the kernel drops the lock with the process
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = Running(5);
        if (c.signal) {
            ASSERT_EQ(kill(first->pid(), c.signal), 0);
            first->Wait();
        } else {
            EXPECT_EQ(first->Finish(), 0) << first->Errors();
        }
        auto next = Running(6);
        EXPECT_EQ(next->Finish(), 0) << next->Errors();
    }
}

}  // namespace
#endif
