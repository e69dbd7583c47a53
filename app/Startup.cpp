/*
 * Passes what an entry chose on to the engine's statics and takes them down again, keeping no
 * state of its own. The two steps that can fail return the first error's text and undo nothing
 * already started.
 */
#include "app/Startup.h"

#include <utility>

#include "app/RenderBackend.h"
#include "scenes/Scenes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PlayerPrefsBackend.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"

void Startup::StartServices(StartupServices services) {
    if (services.prefs) PlayerPrefs::UseBackend(std::move(services.prefs));
    else PlayerPrefs::UseMemory();
    // Tests whether a seed was given, not its value, so a seed of 0 is applied too.
    if (services.seed) Random::InitState(*services.seed);
    Time::UseClock(std::move(services.clock));
    MainThread::InstallFrameHooks();
    WebRequest::InstallFrameHooks();
    Application::InstallEngineHooks();
}

std::string Startup::StartBackends(const StartupBackends& backends) {
    if (backends.renderer) {
        // A renderer error returns here, before the sound device is opened.
        if (std::string error = StartRenderer(*backends.renderer, backends.offscreenWidth, backends.offscreenHeight); !error.empty()) return error;
    }
    if (backends.soundDevice) AudioBackend::UseDevice();
    return {};
}

std::string Startup::StartGame() {
    // Must precede the load, which finds "Init" by its registered name.
    RegisterGameScenes();
    if (!SceneManager::LoadScene("Init")) return "the scene \"Init\" is not registered";
    return {};
}

void Startup::Shutdown() {
    Application::RunQuitPath();  // first: the game pauses and saves while everything is still up
    StopRenderer();
    AudioBackend::Use(nullptr);  // closes the sound device
    // Destroy hooks run here, so services get their OnDestroy; what they store is then flushed.
    Engine::Reset();
    // After the reset, so a request begun in an OnDestroy is ended too.
    WebRequest::AbortAll();
    PlayerPrefs::Save();
}
