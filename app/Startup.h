#pragma once
// The one start-up order of every entry: the desktop (app/desktop), the page (app/web) and the
// tests' engine fixture. Each entry first loads its settings and chooses the log (their sources
// differ: a command line and its file, the host's settings.json), then calls, in this order:
//   1. StartServices: the preference store, the random seed, the clock, the engine's frame hooks
//   2. StartBackends: the renderer (a window, or off-screen for --render), the sound device
//   3. StartGame: the game's scenes registered and "Init" loaded
// and runs its loop. Shutdown ends a run in the reverse order. Nothing registers itself here:
// whatever starts is named below.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Renderer.h"

class Clock;
class PlayerPrefsBackend;

struct StartupServices {
    std::unique_ptr<PlayerPrefsBackend> prefs;  // null: in memory, for this run only
    std::optional<uint32_t> seed;               // unset: the generator's own
    std::shared_ptr<Clock> clock;
};

struct StartupBackends {
    std::optional<RenderBackend> renderer;  // unset: nothing is drawn (headless)
    int offscreenWidth = 0, offscreenHeight = 0;  // the off-screen surface in pixels; 0: 540x960
    bool soundDevice = false;               // else silent
};

namespace Startup {
void StartServices(StartupServices services);
// An error text stops the start (the entry reports it, exit 2); empty when all is up. Without a
// sound device the game plays on in silence (one line in the log).
std::string StartBackends(const StartupBackends& backends);
std::string StartGame();
// Pauses and saves as a phone app would (the quit path), closes the renderer and the sound
// device, destroys every object (services get their OnDestroy), ends the transfers in flight and
// writes the preferences out.
void Shutdown();
}  // namespace Startup
