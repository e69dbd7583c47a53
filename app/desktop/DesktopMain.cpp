// courtside on the desktop: parses the command line, loads the settings, takes the data folder,
// starts the game in the one start-up order (app/Startup.h) and hands over to the automation
// driver (headless) or to the window loop.
#include <CLI/CLI.hpp>
#include <SDL.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/Driver.h"
#include "app/FrameStats.h"
#include "app/Startup.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/QuitPath.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Settings.h"
#include "platform/engine/StartupError.h"
#include "platform/engine/Time.h"
#include "profile/ProgressFile.h"

namespace {
// What the command line chose.
struct LaunchOptions {
    bool headless = false;
    bool render = false;  // headless with the real renderer drawing off-screen
    // Headless: the screen's size in pixels (--screen WxH): the off-screen surface, and the
    // screen's shape (9:16 unless set). 0: 540x960.
    int screenWidth = 0, screenHeight = 0;
    std::optional<uint32_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> settingsFile;
    std::string script = "-";
    std::optional<std::string> frameStatsFile;
    bool verbose = false;                // the log on whatever the settings say
    std::optional<std::string> audio;    // "device" or "null"; unset: by mode
};

// Start-up errors go to stderr, and in a window run to a message box too (the player may have
// no terminal). Until the command line is read a run counts as headless.
bool gWindowed = false;

int Fail(const std::string& text) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return StartupError::Report(text, {.windowed = gWindowed, .videoDriver = driver ? driver : ""});
}

bool ShowSdlBox(const StartupError::Box& box) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, box.title.c_str(), box.text.c_str(), nullptr) == 0;
}

// Headless runs keep the log on (tests and bots read it); a player's window starts quiet. A
// settings file that names is_debug, or --verbose, decides over both.
void ChooseLog(const LaunchOptions& opt) {
    bool on = Settings::IsOverridden("is_debug") ? Settings::GetBool("is_debug") : opt.headless;
    if (opt.verbose) on = true;
    Settings::Override("is_debug", on);
    Debug::SetEnabled(on);  // start-up itself follows the switch too
}
}  // namespace

int main(int argc, char** argv) {
    LaunchOptions opt;
    std::optional<std::string> exportProgress, importProgress;
    CLI::App app{"Courtside: a casual portrait tennis game"};
    app.add_flag("--headless", opt.headless, "run without a window, driven by a command script");
    app.add_flag("--render", opt.render, "headless: draw frames off-screen (for screenshot)");
    std::optional<std::string> screen;
    app.add_option("--screen", screen, "headless: the screen's size in pixels, WxH (default 540x960, 9:16)");
    app.add_option("--seed", opt.seed, "seed of the shared random generator");
    app.add_option("--data-dir", opt.dataDir, "folder for the preferences and analytics files");
    app.add_option("--settings", opt.settingsFile, "JSON file whose members override the build settings");
    app.add_option("--script", opt.script, "headless command script, '-' for standard input")->capture_default_str();
    app.add_option("--frame-stats", opt.frameStatsFile, "write one line of timings per frame to FILE; a summary at exit");
    app.add_flag("--verbose", opt.verbose, "write the game's log to the terminal (the window starts with it off)");
    app.add_option("--audio", opt.audio, "device: the sound card (the window's default); null: silent (headless default)")
        ->check(CLI::IsMember({"device", "null"}));
    auto* exportOpt = app.add_option("--export-progress", exportProgress, "write the player's progress to FILE (JSON) and exit");
    app.add_option("--import-progress", importProgress, "replace the stored progress with FILE's, once all of it checks out, and exit")
        ->excludes(exportOpt);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }

    if (screen) {
        int w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(screen->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
            return Fail("--screen: " + *screen + " is not WxH with each side 16 to 8192 pixels (e.g. 1080x2340)");
        opt.screenWidth = w;
        opt.screenHeight = h;
        // Without --render no renderer gives the screen its shape: it takes it from here.
        Screen::SetShape({static_cast<float>(w), static_cast<float>(h)});
    }
    const bool progressCommand = exportProgress || importProgress;
    gWindowed = !opt.headless && !progressCommand;
    StartupError::SetShowBox(ShowSdlBox);

    std::optional<std::filesystem::path> overrides;
    if (opt.settingsFile) overrides = std::filesystem::path(*opt.settingsFile);
    if (std::string error = Settings::LoadDefault(overrides); !error.empty()) return Fail(error);

    ChooseLog(opt);

    if (opt.dataDir) DataFolder::SetOverride(std::filesystem::path(*opt.dataDir));
    // One copy per data folder, taken before anything is written.
    if (std::string error = DataFolder::Lock(); !error.empty()) return Fail(error);
    if (opt.frameStatsFile) {
        if (std::string error = FrameStats::Get().OpenFile(*opt.frameStatsFile); !error.empty()) return Fail(error);
    }
    const std::filesystem::path prefsFile = DataFolder::File("prefs.db");
    std::unique_ptr<PlayerPrefsBackend> store;
    if (prefsFile.empty()) Debug::LogError("No data folder: preferences are kept in memory only for this run");
    else store = SqlitePrefsBackend::Open(prefsFile);
    if (progressCommand) {
        if (prefsFile.empty()) return Fail("no data folder to " + std::string(exportProgress ? "export from" : "import into"));
        PlayerPrefs::UseBackend(std::move(store));
        const std::string error = exportProgress ? progressfile::ExportTo(*exportProgress) : progressfile::ImportFrom(*importProgress);
        return error.empty() ? 0 : Fail(error);
    }

    // Headless frames are exactly 1/60 s of game and real time, whatever the machine does.
    std::shared_ptr<VirtualClock> virtualClock;
    if (opt.headless) virtualClock = std::make_shared<VirtualClock>();
    Startup::StartServices({.prefs = std::move(store),
                            .seed = opt.seed,
                            .clock = virtualClock ? std::shared_ptr<Clock>(virtualClock) : std::make_shared<RealClock>()});
    if (opt.headless) Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    QuitPath::Install();  // before the backends start: SDL keeps handlers it finds installed

    StartupBackends backends;
    if (!opt.headless) backends.renderer = RenderBackend::Window;
    else if (opt.render) backends.renderer = RenderBackend::Offscreen;
    backends.offscreenWidth = opt.screenWidth;
    backends.offscreenHeight = opt.screenHeight;
    // The window plays through the sound card; headless runs stay silent unless asked. Without a
    // device the silent backend takes over, with one line in the log.
    backends.soundDevice = opt.audio ? *opt.audio == "device" : !opt.headless;
    if (std::string error = Startup::StartBackends(backends); !error.empty()) return Fail(error);
    if (std::string error = Startup::StartGame(); !error.empty()) return Fail(error);

    int status = 0;
    if (!opt.headless) {
        status = RunDesktopLoop({.run = [] { FrameStats::Get().RunFrame(); },
                                 .toggleStats = [] { FrameStats::Get().ToggleOverlay(); }});
    } else if (opt.script == "-") {
        status = Driver::Run(std::cin, virtualClock);
    } else {
        std::ifstream script(opt.script);
        if (!script) return Fail("cannot read script " + opt.script);
        status = Driver::Run(script, virtualClock);
    }
    Startup::Shutdown();
    FrameStats::Get().Finish();
    return status;
}
