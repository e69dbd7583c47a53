// Start-up errors the game cannot get past: stderr and exit status 2 always, and a message box
// in a window run (the box itself behind a seam, so no display is needed).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <optional>

#include "platform/engine/StartupError.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace {
TEST(StartupError, StderrAlwaysTheBoxOnlyInAWindowWithAScreen) {
    struct Case {
        const char* what;
        StartupError::Options options;
        bool box;
    };
    const Case cases[] = {
        {"window", {.windowed = true, .videoDriver = ""}, true},
        {"window on x11", {.windowed = true, .videoDriver = "x11"}, true},
        {"window on wayland", {.windowed = true, .videoDriver = "wayland"}, true},
        {"window on the dummy driver", {.windowed = true, .videoDriver = "dummy"}, false},
        {"window drawn off-screen", {.windowed = true, .videoDriver = "offscreen"}, false},
        {"headless", {.windowed = false, .videoDriver = ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<StartupError::Box> shown;
        StartupError::SetShowBox([&](const StartupError::Box& box) {
            shown = box;
            return true;
        });
        testing::internal::CaptureStderr();
        const int status = StartupError::Report("settings file x.json: unknown setting \"y\"", c.options);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2);
        EXPECT_EQ(err, "error: settings file x.json: unknown setting \"y\"\n");
        ASSERT_EQ(shown.has_value(), c.box);
        if (shown) {
            EXPECT_EQ(shown->title, "Courtside");
            EXPECT_EQ(shown->text, "Courtside could not start.\n\nsettings file x.json: unknown setting \"y\"");
        }
    }
    // A box that cannot be shown (no display) changes nothing: stderr has the error.
    StartupError::SetShowBox([](const StartupError::Box&) { return false; });
    testing::internal::CaptureStderr();
    EXPECT_EQ(StartupError::Report("no window", {.windowed = true, .videoDriver = ""}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: no window\n");
    StartupError::SetShowBox(nullptr);
}

#ifdef COURTSIDE_BINARY
// The window run of the built game on SDL's dummy driver: a bad settings file stops it with the
// error on stderr and status 2, and nothing waits for a click.
TEST(StartupError, TheWindowGameStopsOnBadSettingsWithoutWaiting) {
    TempDir dir;
    std::ofstream(dir / "settings.json") << R"({"no_such_setting": 1})";
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" + std::string(COURTSIDE_BINARY) +
                            "' --data-dir '" + (dir / "data").string() + "' --settings '" +
                            (dir / "settings.json").string() + "' < /dev/null > /dev/null 2> '" +
                            (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    const std::string err = Slurp(dir / "err.txt");
    EXPECT_NE(err.find("error: " + (dir / "settings.json").string() + ": unknown setting \"no_such_setting\""),
              std::string::npos)
        << err;
}
#endif
}  // namespace
