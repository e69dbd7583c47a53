#pragma once
// Extension points of main for the parts that bring their own backends (the renderer, audio).
// A backend's file in app/ fills these with a static registration; main calls what is set.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VirtualClock;

struct AppOptions {
    bool headless = false;
    bool render = false;  // headless with the real renderer drawing off-screen
    std::optional<uint32_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> settingsFile;
    std::string script = "-";
    std::optional<std::string> frameStatsFile;
    bool verbose = false;                // the log on whatever the settings say
    std::optional<std::string> audio;    // "device" or "null"; unset: by mode
};

struct AppHooks {
    // After the services are up, before the first scene loads. Returns an error text to stop
    // start-up (exit 2), empty on success. Headless runs call it only with --render.
    std::vector<std::function<std::string(const AppOptions&)>> startBackends;
    // Before the services shut down.
    std::vector<std::function<void()>> stopBackends;

    static AppHooks& Get();
};
