// courtside: the command line. Until the frame loop lands this sets up the services and checks the
// settings, so a bad settings file is reported the same way it will be later.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/engine/DataFolder.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Settings.h"

int main(int argc, char** argv) {
    CLI::App app{"Courtside"};
    bool headless = false;
    std::optional<uint32_t> seed;
    std::optional<std::string> dataDir, settingsFile;
    app.add_flag("--headless", headless, "run without a window");
    app.add_option("--seed", seed, "seed of the shared random generator");
    app.add_option("--data-dir", dataDir, "folder for preferences and analytics files");
    app.add_option("--settings", settingsFile, "JSON file overriding build settings");
    CLI11_PARSE(app, argc, argv);

    if (std::string error = Settings::LoadDefault(settingsFile ? std::optional<std::filesystem::path>(*settingsFile)
                                                                : std::nullopt);
        !error.empty()) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }
    if (dataDir) DataFolder::SetOverride(std::filesystem::path(*dataDir));
    if (seed) Random::InitState(*seed);
    const auto prefsFile = DataFolder::File("prefs.db");
    if (!prefsFile.empty()) PlayerPrefs::UseSqlite(prefsFile);
    std::fprintf(stderr, "courtside: the game loop is not in this build yet\n");
    PlayerPrefs::Save();
    return 0;
}
