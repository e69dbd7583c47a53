// The built game's sound device and log switch, as a player's machine sees them: sound through
// SDL's "disk" audio driver (the mixed output lands in a file), and the log on or off by mode,
// settings and --verbose.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "support/FileText.h"
#include "support/TempDir.h"

#ifdef COURTSIDE_BINARY
namespace {
struct GameRun {
    int status = -1;
    std::string out, err;
};

// `env` is put before the command (VAR=value ...).
GameRun RunGame(const TempDir& dir, const std::string& script, const std::string& args, const std::string& env = "") {
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = env + " '" + COURTSIDE_BINARY + "' --headless --data-dir '" + (dir / "data").string() +
                            "' " + args + " < '" + (dir / "script.txt").string() + "' > '" +
                            (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out.txt"), Slurp(dir / "err.txt")};
}

// The home screen without the launch ad (no fill), then a bot plays a training rally.
constexpr const char* kRally =
    "ads fill off\nwait-scene GamePlay\nstart training\nautoplay on\nseconds 20\ndump\nquit\n";

struct Recording {
    size_t bytes = 0;
    size_t loud = 0;  // bytes that are not silence
};

Recording RallyOnDisk(const TempDir& dir, const char* name) {
    const auto file = dir / name;
    const GameRun r = RunGame(dir, kRally, "--audio device",
                          "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"curScore\""), std::string::npos) << r.out;
    const std::string pcm = Slurp(file);
    Recording rec{pcm.size(), 0};
    for (char c : pcm) rec.loud += c != 0;
    return rec;
}
}  // namespace

TEST(SoundDevice, ARallyWritesSoundAndTheSoundSwitchOffWritesSilence) {
    TempDir on;
    const Recording loud = RallyOnDisk(on, "sound_on.raw");
    EXPECT_GT(loud.bytes, 0u) << "the device never opened";
    EXPECT_GT(loud.loud, loud.bytes / 100) << "music and hits should be heard";

    // The player turns the Sound switch off on the home screen; the next launch is silent.
    TempDir off;
    const GameRun switched = RunGame(off, "ads fill off\nwait-scene GamePlay\ntap SettingToogle\ntap SoundFXToggle\nframes 5\nquit\n", "");
    ASSERT_EQ(switched.status, 0) << switched.err;
    const Recording quiet = RallyOnDisk(off, "sound_off.raw");
    EXPECT_GT(quiet.bytes, 0u) << "the device never opened";
    EXPECT_EQ(quiet.loud, 0u);
}

TEST(SoundDevice, NoDeviceFallsBackToSilenceWithOneLine) {
    TempDir dir;
    const GameRun r = RunGame(dir, "frames 5\nlogs\nquit\n", "--audio device", "SDL_AUDIODRIVER=no_such_driver");
    ASSERT_EQ(r.status, 0) << r.err;
    size_t lines = 0;
    for (size_t at = r.out.find("no audio device"); at != std::string::npos; at = r.out.find("no audio device", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << r.out;
}

TEST(LogSwitch, HeadlessLogsByDefaultAndSettingsOrVerboseDecide) {
    struct Case {
        const char* name;
        const char* settings;  // override file content, or null
        const char* flags;
        bool logs;
    };
    const Case cases[] = {
        {"headless default", nullptr, "", true},
        {"settings off", R"({"is_debug": false})", "", false},
        {"settings off, --verbose", R"({"is_debug": false})", "--verbose", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string args = c.flags;
        if (c.settings) {
            std::ofstream(dir / "settings.json") << c.settings;
            args += " --settings '" + (dir / "settings.json").string() + "'";
        }
        const GameRun r = RunGame(dir, "seconds 2\nlogs\nquit\n", args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.rfind("[]", 0) != 0, c.logs) << r.out;  // `logs` printed an empty array, or lines
        EXPECT_EQ(r.err.find("[error]") != std::string::npos || r.err.find("[info]") != std::string::npos, c.logs)
            << r.err;
    }
}
#endif
