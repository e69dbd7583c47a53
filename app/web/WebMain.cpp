// courtside in the browser: the same start-up as the desktop (app/Startup.h: preferences, clock,
// renderer, audio, the first scene), then the frame loop on requestAnimationFrame through
// emscripten_set_main_loop. Nothing blocks: no threads, no waits; web requests and storage go
// through the web backends in platform/web.
//
// The page (web/index.html) calls the exported courtside_* functions for what SDL does not tell
// us: the tab hidden or shown, the page closing, the network going on or off, the safe area, and
// the automation driver (Module.courtside.run).
//
// Time: one VirtualClock for the whole run. Each animation frame advances it by the real time
// since the last one, so the game sees real time; a driver script advances it by exactly 1/60 s
// per frame, as in headless runs, and the real time the script took is not counted again.
//
// A driver script may be suspended while a fetch in flight gets its wall time (WebRequestFetch):
// the page's events go on meanwhile, so the live frame loop stands aside and the tab's
// visibility and network changes wait until the script is over.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "app/Driver.h"
#include "app/Startup.h"
#include "platform/render/SdlKeyInput.h"
#include "platform/render/SdlPointerInput.h"
#include "boot/UILoading.h"
#include "gameplay/RallyKeys.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/WindowRenderer.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/sdk/haptics/Haptics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/common/BackKey.h"
#include "platform/web/LocalStorageArea.h"
#include "platform/web/WebGamepadInput.h"
#include "gameplay/GamePlayManager.h"
#include "profile/ProgressFile.h"
#include "profile/UserDataService.h"

namespace {
struct WebApp {
    std::shared_ptr<VirtualClock> clock;
    double lastFrameAt = 0;  // emscripten_get_now() in ms
    WindowRenderer* window = nullptr;
    SdlPointer pointer;
    bool running = false;
    bool inScript = false;
    bool releaseBackgroundHold = false;  // after the first frame back from a hidden tab
    // What the page told us while a script ran (-1: nothing), applied when it is over.
    int pendingHidden = -1;
    int pendingOnline = -1;
    // Milliseconds each engine frame took, for the page's frame budget (read and cleared there).
    std::vector<float> stepTimes;
};
constexpr size_t kMaxStepTimes = 1 << 14;
// The page puts the host's settings.json here when it overrides anything.
constexpr const char* kSettingsOverride = "/courtside-settings.json";
WebApp& App() {
    static WebApp app;
    return app;
}

void HandleEvent(const SDL_Event& e, WindowRenderer& window, SdlPointer& p) {
    if (HandlePointerEvent(e, window, p)) return;
    switch (e.type) {
    case SDL_TEXTINPUT: EventSystem::SubmitText(e.text.text); break;
    case SDL_KEYDOWN:
        // While an input field takes text, keys edit it and never reach the game.
        if (SDL_IsTextInputActive()) SubmitTextFieldKey(e.key.keysym.sym);
        else SubmitGameKey(e.key);
        break;
    case SDL_KEYUP: SubmitGameKeyUp(e.key); break;
    // SDL turns the page's blur and focus into these: the rally waits on the pause card.
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
        break;
    default: break;  // SDL_QUIT comes from beforeunload: a page is closed, never quit
    }
}

// Frames follow requestAnimationFrame; a target of 30 fps takes every second one.
void PaceFrames() {
    static int interval = 0;
    const int fps = Application::targetFrameRate;
    const int want = fps > 0 && fps <= 40 ? 2 : 1;
    if (want != interval) {
        interval = want;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, want);
    }
}

EM_JS(void, cs_reload, (), { location.reload(); });

// A page cannot close itself: quitting ends this run (the quit path saves unless the quit asked
// not to) and loads the page afresh, so clearing the data starts the game as a fresh install.
void QuitPage() {
    App().running = false;
    emscripten_cancel_main_loop();
    Application::RunQuitPath();
    cs_reload();
}

// The page holds the screen awake while a rally runs (nothing holds game time); told on change.
EM_JS(void, cs_rally, (int on), {
    if (Module.courtsideRally) Module.courtsideRally(on);
});

// Progress to a file and back (the settings drop-down): the page saves the text as a download, or
// opens a file picker and hands the file's text to courtside_import_progress.
EM_JS(void, cs_progress_download, (const char* text), { Module.courtsideProgress.download(UTF8ToString(text)); });
EM_JS(void, cs_progress_pick, (), { Module.courtsideProgress.pick(); });
EM_JS(void, cs_first_game_over, (), { Module.courtsideProgress.firstGameOver(); });

// The first game of the run is over (one was started, none is on): the page asks the browser then
// to keep its storage, once. A state, not an edge, so games a driver script plays count too.
void WatchFirstGameOver() {
    static const int playedAtStart = PlayerPrefs::GetInt(UserDataService::USER_PLAYED_COUNT);
    static bool told = false;
    if (told || PlayerPrefs::GetInt(UserDataService::USER_PLAYED_COUNT) <= playedAtStart) return;
    const GamePlayManager* game = GamePlayManager::Instance.Get();
    if (game && game->isPlayingGame) return;
    told = true;
    cs_first_game_over();
}

// The home screen is up: the page fetches the last package of assets then.
EM_JS(void, cs_home, (), {
    if (Module.courtsideHome) Module.courtsideHome();
});
void WatchHomeScreen() {
    static bool told = false;
    if (told || SceneManager::GetActiveScene().name != "GamePlay") return;
    told = true;
    cs_home();
}

void Frame() {
    WebApp& app = App();
    WatchFirstGameOver();
    WatchHomeScreen();
    if (app.inScript) return;  // a suspended script owns the clock and the frames
    if (Application::quitRequested()) return QuitPage();
    const double now = emscripten_get_now();
    app.clock->Advance((now - app.lastFrameAt) / 1000.0);
    app.lastFrameAt = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, *app.window, app.pointer);
    PollPageGamepad();
    PaceFrames();
    Engine::Step();
    static int rally = 0;
    if (const int on = RallyKeys::IsRallyRunning() && !Time::IsHeld(); on != rally) cs_rally(rally = on);
    if (app.releaseBackgroundHold) {
        app.releaseBackgroundHold = false;
        if (!Application::isPaused()) Time::SetHold(TimeHold::Background, false);
    }
    if (app.stepTimes.size() < kMaxStepTimes) app.stepTimes.push_back(static_cast<float>(emscripten_get_now() - now));
}

EM_JS(void, cs_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, cs_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
EM_JS(int, cs_online, (), { return navigator.onLine ? 1 : 0; });
// The page's ?seed=N (as --seed): N, or -1 when absent; a value that is not a seed is refused
// on the console and the run starts unseeded.
EM_JS(double, cs_seed_param, (), {
    const text = new URLSearchParams(location.search).get("seed");
    if (text === null) return -1;
    if (/^[0-9]{1,10}$/.test(text) && Number(text) <= 4294967295) return Number(text);
    console.warn("courtside: ?seed= takes a whole number from 0 to 4294967295, not \"" + text + "\": the run is not seeded");
    return -1;
});
EM_JS(void, cs_ready, (), {
    if (Module.courtsideReady) Module.courtsideReady();
});

void SetOnline(bool online) {
    Application::SetReachabilityOverride(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable);
}

EM_JS(void, cs_fail, (const char* text), { console.error("courtside cannot start: " + UTF8ToString(text)); });
// A notice the player reads over the game (the page draws it); the game goes on under it.
EM_JS(void, cs_notice, (const char* text), {
    const t = UTF8ToString(text);
    if (Module.courtsideNotice) Module.courtsideNotice(t);
    else console.warn("courtside: " + t);
});

// The host's settings.json, or the shipped settings alone when it is refused. A host's mistake
// must not lock the player out: the reason is shown on the page (the desktop, whose player gave
// the file, refuses to start instead) and the game starts as shipped.
std::string LoadSettings() {
    std::optional<std::filesystem::path> overrides;
    if (std::error_code ec; std::filesystem::exists(kSettingsOverride, ec)) overrides = kSettingsOverride;
    std::string error = Settings::LoadDefault(overrides);
    if (error.empty() || !overrides) return error;
    // The player knows the file by its name on the site, not by where the page put it.
    for (size_t at; (at = error.find(kSettingsOverride)) != std::string::npos;)
        error.replace(at, std::strlen(kSettingsOverride), "settings.json");
    cs_notice(("The game runs on its own settings: the site's were refused (" + error + ").").c_str());
    return Settings::LoadDefault(std::nullopt);
}

int Fail(const std::string& text) {
    Debug::LogError(text);
    cs_fail(text.c_str());
    return 2;
}
}  // namespace

extern "C" {
// The tab was hidden (1) or shown again (0): the application-pause path, as a phone app going to
// the background; game time stands still meanwhile.
EMSCRIPTEN_KEEPALIVE void courtside_visibility(int hidden) {
    if (!App().running) return;
    if (App().inScript) {
        App().pendingHidden = hidden;
        return;
    }
    if (hidden) {
        Time::SetHold(TimeHold::Background, true);
        Application::SendToBackground();
        PlayerPrefs::Save();  // the tab may never come back
    } else {
        // A hidden tab gets no animation frames: the real time it spent away is counted now,
        // before the game hears it is back (real-time counters include hidden time, as on the
        // desktop), while game time stays held until the first frame back has begun.
        WebApp& app = App();
        const double now = emscripten_get_now();
        app.clock->Advance(std::max(0.0, now - app.lastFrameAt) / 1000.0);
        app.lastFrameAt = now;
        Application::BringToForeground();
        Time::SetHold(TimeHold::Background, true);
        app.releaseBackgroundHold = true;
    }
}

// The phone's back gesture: the ad or popup on top closes as on Escape. 0 when nothing was
// there to close, and the page then leaves as a browser's Back does.
EMSCRIPTEN_KEEPALIVE int courtside_back() {
    if (!App().running || App().inScript) return 0;
    if (HouseAdPanel* ad = HouseAdPanel::Current()) {
        if (ad->closeAllowed()) ad->Close();
        return 1;  // an ad that may not close yet keeps the player here too
    }
    return BackKey::CloseTopPopup() ? 1 : 0;
}

// The page is going away (closed, reloaded, or put in the back-forward cache).
// A package of assets has landed (the page calls this once its files are written).
EMSCRIPTEN_KEEPALIVE void courtside_assets_arrived() {
    AssetsArrived();
    AudioBackend::Current().FilesArrived();
}

EMSCRIPTEN_KEEPALIVE void courtside_pagehide() {
    if (App().inScript) PlayerPrefs::Save();  // the rest waits for the script, which may never end
    courtside_visibility(1);
}

EMSCRIPTEN_KEEPALIVE void courtside_online(int online) {
    if (App().inScript) App().pendingOnline = online;
    else SetOnline(online != 0);
}

// The notch's insets in screen points (the 1080x1920 canvas grown to the page's shape).
EMSCRIPTEN_KEEPALIVE void courtside_safe_area(float left, float top, float right, float bottom) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (left <= 0 && top <= 0 && right <= 0 && bottom <= 0) {
        Screen::SetSafeArea(std::nullopt);
        return;
    }
    Screen::SetSafeArea(Rect{left, bottom, w - left - right, h - top - bottom});
}

// Copies up to max frame times (ms, oldest first) to out and forgets them; returns how many.
EMSCRIPTEN_KEEPALIVE int courtside_step_times(float* out, int max) {
    auto& times = App().stepTimes;
    const int n = std::min(max, static_cast<int>(times.size()));
    std::copy(times.begin(), times.begin() + n, out);
    times.erase(times.begin(), times.begin() + n);
    return n;
}

// The screen point (y up) at the centre of the active widget NAME (as the driver's tap names it)
// and the screen's size in points, four floats, for the page's tests to touch it for real. False,
// with the reason in the log, when there is no such widget.
EMSCRIPTEN_KEEPALIVE int courtside_widget_centre(const char* name, float* out) {
    std::string error;
    GameObject* target = FindActiveObjectByName(name, &error);
    if (!target) {
        std::fprintf(stderr, "error: line 0: %s\n", error.c_str());
        return 0;
    }
    const Vec2 c = Canvas::CanvasToScreen(RectTransform::Ensure(target)->CanvasCenter());
    out[0] = c.x;
    out[1] = c.y;
    out[2] = Screen::size().x;
    out[3] = Screen::size().y;
    return 1;
}

// The picked progress file's text: taken only when all of it checks out, and then nothing more of
// this run is stored (the page reloads to play on it). 1 when taken; the reason is shown otherwise.
EMSCRIPTEN_KEEPALIVE int courtside_import_progress(const char* text, int length) {
    const std::string error = progressfile::ImportText(std::string_view(text, static_cast<size_t>(length)));
    if (!error.empty()) {
        cs_notice(("The progress file was not taken (" + error + "); your progress is as it was.").c_str());
        return 0;
    }
    PlayerPrefs::StopStoring();
    return 1;
}

// Runs a driver script on the running game, frames back to back on the virtual clock as in
// headless runs. Its output goes to stdout/stderr, which the page captures. Returns the status.
// The page enters it through a promising export where it can: it may be suspended (see above).
EMSCRIPTEN_KEEPALIVE int courtside_run_script(const char* text) {
    WebApp& app = App();
    if (!app.running || app.inScript) {
        std::fprintf(stderr, "error: line 0: %s\n", app.inScript ? "a script is already running" : "the game is not running");
        return 2;
    }
    app.inScript = true;
    std::istringstream script{std::string(text)};
    const int status = Driver::Run(script, app.clock);
    app.inScript = false;
    app.lastFrameAt = emscripten_get_now();  // the script's frames already moved the clock
    if (app.pendingOnline >= 0) courtside_online(std::exchange(app.pendingOnline, -1));
    if (app.pendingHidden >= 0) courtside_visibility(std::exchange(app.pendingHidden, -1));
    return status;
}
}

int main() {
    WebApp& app = App();
    if (std::string error = LoadSettings(); !error.empty()) return Fail(error);
    // The log (and with it the analytics sinks' lines) reaches the console only when the
    // host's settings.json turns is_debug on; a player's page starts quiet.
    const bool debug = Settings::IsOverridden("is_debug") && Settings::GetBool("is_debug");
    Settings::Override("is_debug", debug);
    Debug::SetEnabled(debug);

    std::optional<uint32_t> seed;
    if (const double param = cs_seed_param(); param >= 0) seed = static_cast<uint32_t>(param);
    app.clock = std::make_shared<VirtualClock>();
    Startup::StartServices({.prefs = OpenBrowserPrefs(), .seed = seed, .clock = app.clock});
    app.lastFrameAt = emscripten_get_now();
    SetOnline(cs_online());
    Application::SetUrlOpener([](const std::string& url) { cs_open_tab(url.c_str()); });
    WatchFirstGameOver();  // the played count the page opened with
    progressfile::Transfer::Get() = {
        [] {
            std::string error;
            if (std::optional<std::string> text = progressfile::ExportText(&error)) cs_progress_download(text->c_str());
            else cs_notice(("Nothing was exported: " + error + ".").c_str());
        },
        [] { cs_progress_pick(); },
    };

    // The browser lets sound start only after a touch or click; the page resumes it then.
    if (std::string error = Startup::StartBackends({.renderer = RenderBackend::Window, .soundDevice = true}); !error.empty())
        return Fail(error);
    RenderPipeline* pipeline = RenderPipeline::installed();
    app.window = pipeline ? dynamic_cast<WindowRenderer*>(&pipeline->renderer()) : nullptr;
    if (!app.window) return Fail("no canvas to draw on");
    // requestAnimationFrame paces the frames; the renderer must never wait itself.
    app.window->SetTargetFrameRate(0);
    EventSystem::onTextInputActive = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    SDL_StopTextInput();
    Haptics::SetRumbleHandler([](HapticType, HapticRumble r) { cs_vibrate(static_cast<int>(r.seconds * 1000.f)); });

    UILoading::startsAt = static_cast<float>(EM_ASM_DOUBLE({ return Module.courtsideBarAt || 0; }));
    if (std::string error = Startup::StartGame(); !error.empty()) return Fail(error);
    app.running = true;
    cs_ready();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
