// Music through the sound device over several games. SDL's "disk" audio driver writes what the
// game mixes to a file at the speed a sound card plays it, so a stretch of that file written
// while the game waits for its next command says whether music sounds at that moment.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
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

    // The device's left channel (the music is mono, both channels carry it) from byte `from` to `to`.
    std::vector<int16_t> Written(uintmax_t from, uintmax_t to) const {
        std::ifstream in(raw, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<int16_t> frames((to - from) / 4 * 2);
        in.read(reinterpret_cast<char*>(frames.data()), static_cast<std::streamsize>(frames.size() * 2));
        std::vector<int16_t> left;
        for (size_t i = 0; i < frames.size(); i += 2) left.push_back(frames[i]);
        return left;
    }

    std::string LastLine() const {
        std::string text = Slurp(out);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text.substr(text.rfind('\n') + 1);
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

// The music as the game ships it: 16-bit mono samples after the file's 44-byte header.
std::vector<int16_t> MusicTrack() {
    const std::string bytes = Slurp(std::string(COURTSIDE_ASSET_DIR) + "/audio/BGM1.wav");
    std::vector<int16_t> out;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        out.push_back(int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    return out;
}

// Where in the track a stretch of sound was taken from (frames from the track's start). The
// device's copy went through the mixer's mono-to-stereo conversion: a sample may be off by one.
std::optional<size_t> FindInTrack(const std::vector<int16_t>& track, const int16_t* sound, size_t n) {
    auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    for (size_t at = 0; at + n <= track.size(); ++at) {
        if (!near(track[at], sound[0])) continue;
        size_t k = 1;
        while (k < n && near(track[at + k], sound[k])) ++k;
        if (k == n) return at;
    }
    return std::nullopt;
}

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

// Minimised and on the pause card, the game writes silence; once it goes on, the music takes up
// where it stopped (the stretch after the silence continues the stretch before it in the track).
TEST_F(MusicOnDisk, SoundStandsStillWhileTheGameDoesAndTheMusicGoesOnFromWhereItWas) {
    const std::vector<int16_t> track = MusicTrack();
    ASSERT_GT(track.size(), 44100u * 20);
    Step("wait-active HouseAd/CloseButton 30\ntap HouseAd/CloseButton\nwait-scene GamePlay\nstart training\nseconds 1");
    struct Case {
        const char* name;
        const char* hold;
        const char* release;
        const char* shows;  // an object the hold puts up, if any
    };
    const Case cases[] = {
        {"minimised", "app pause\nframes 2", "app resume\nframes 2", nullptr},
        {"paused", "key ESC\nframes 2", "key SPACE\nframes 2", "\"name\":\"UIPause\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto from = std::filesystem::file_size(raw);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        Step(c.hold);
        if (c.shows) {
            EXPECT_NE(LastLine().find(c.shows), std::string::npos) << LastLine().substr(0, 300);
        }
        EXPECT_EQ(Loudness(0.3), 0) << "silence while " << c.name;
        Step(c.release);
        EXPECT_GT(Loudness(0.3), kHeard) << "music again";
        const auto to = std::filesystem::file_size(raw);

        // The hold is the longest silence in between; the music never rests that long.
        const std::vector<int16_t> sound = Written(from, to);
        size_t start = 0, length = 0;
        for (size_t i = 0; i < sound.size();) {
            size_t j = i;
            while (j < sound.size() && sound[j] == 0) ++j;
            if (j - i > length) start = i, length = j - i;
            i = std::max(j, i + 1);
        }
        ASSERT_GT(length, 44100u / 5) << "a silence while " << c.name;
        constexpr size_t kWindow = 2048;
        ASSERT_GE(start, kWindow);
        ASSERT_GE(sound.size(), start + length + kWindow);
        const auto before = FindInTrack(track, sound.data() + start - kWindow, kWindow);
        const auto after = FindInTrack(track, sound.data() + start + length, kWindow);
        ASSERT_TRUE(before && after) << "the music as it ships, at full volume";
        const size_t stoppedAt = *before + kWindow;
        EXPECT_GT(stoppedAt, 44100u / 2) << "the music had played a while";
        // Samples that are 0 in the music itself may sit at either edge of the silence.
        EXPECT_NEAR(double(*after), double(stoppedAt), 64) << "frames into the track";
    }
}

}  // namespace
#endif
