// Music through the sound device over several games. SDL's "disk" audio driver writes what the
// game mixes to a file at the speed a sound card plays it, so a stretch of that file written
// while the game waits for its next command says whether music sounds at that moment.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "support/FileText.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {

class MusicOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN);  // a game that stopped must not take the test with it
        const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "' '" + COURTSIDE_BINARY +
                                "' --headless --seed 3 --audio device --data-dir '" + (dir / "data").string() +
                                "' --script - > '" + out.string() + "' 2> '" + (dir / "err.txt").string() + "'";
        game = popen(cmd.c_str(), "w");
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override {
        if (!game) return;
        fputs("quit\n", game);
        pclose(game);
    }

    // Runs the commands and waits until the game has run them (its dump is out).
    void Step(const std::string& commands) {
        ASSERT_TRUE(running) << "the game stopped earlier";
        fputs((commands + "\ndump\n").c_str(), game);
        fflush(game);
        ++dumps;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Lines() < dumps) {
            if (std::chrono::steady_clock::now() > until || Slurp(dir / "err.txt").find("error: line") != std::string::npos) {
                running = false;
                const std::string err = Slurp(dir / "err.txt");
                FAIL() << "no answer to:\n" << commands << "\n" << err.substr(err.size() > 1500 ? err.size() - 1500 : 0);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Loudness (RMS of the 16-bit samples) of what the device writes over `seconds` of wall
    // time, from `settle` seconds on: the mixer's buffers and a sound just started (a miss's
    // jingle) are over by then.
    double Loudness(double settle, double seconds = 0.5) {
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        const auto from = std::filesystem::file_size(raw);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const auto to = std::filesystem::file_size(raw);
        std::ifstream in(raw, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<int16_t> samples((to - from) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        EXPECT_GT(samples.size(), 44100u * seconds) << "the device writes in real time";
        double sum = 0;
        for (int16_t s : samples) sum += double(s) * s;
        return samples.empty() ? 0 : std::sqrt(sum / samples.size());
    }

    size_t Lines() const {
        const std::string text = Slurp(out);
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    static constexpr double kHeard = 500;  // the music at full volume measures several thousand
    TempDir dir;
    std::filesystem::path raw = dir / "sound.raw";
    std::filesystem::path out = dir / "out.txt";
    FILE* game = nullptr;
    size_t dumps = 0;
    bool running = true;
};

// A training game that the first serve ends (the racket waits far from where the ball lands).
const std::string kLoseAGame = "start training\nseconds 1\ntouch-world 0 -4\nrelease\n";

TEST_F(MusicOnDisk, MusicComesBackAfterEachGamesEndAndAfterTheAdThere) {
    Step("wait-active HouseAd/CloseButton 30\ntap HouseAd/CloseButton\nwait-scene GamePlay\nseconds 1");
    EXPECT_GT(Loudness(0.3), kHeard) << "music on the home screen";
    Step("start training\nseconds 1");
    EXPECT_GT(Loudness(0.3), kHeard) << "music in the first game";
    Step(kLoseAGame + "wait-active UIEndGame/HomeButton 30\nseconds 3");
    EXPECT_EQ(Loudness(1.8), 0) << "the game's end fades the music out";

    Step("tap UIEndGame/HomeButton\nwait-active MainMenu 10\nseconds 5");
    EXPECT_GT(Loudness(0.3), kHeard) << "music back on the home screen";
    Step("start training\nseconds 1");
    EXPECT_GT(Loudness(0.3), kHeard) << "music in the second game";

    // The second game's end brings an interstitial before the end screen: no music under it,
    // music again once it closes.
    Step(kLoseAGame + "wait-active HouseAd/CloseButton 30");
    EXPECT_EQ(Loudness(1.8), 0) << "no music under the ad";
    Step("tap HouseAd/CloseButton\nwait-active UIEndGame/HomeButton 10");
    EXPECT_GT(Loudness(0.3), kHeard) << "music once the ad has closed";
}

}  // namespace
#endif
