#pragma once
// What the game asks of the device: version, language, network, URLs, quitting, frame pacing and
// the background/foreground events. On the desktop these are real checks; in headless runs the
// automation driver sets the network and sends pause/resume.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class SystemLanguage {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
    Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
    French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20,
    Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27,
    Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33,
    Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38, Vietnamese = 39,
    ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
public:
    static const std::string& version();

    // From LC_ALL, then LC_MESSAGES, then LANG.
    static SystemLanguage systemLanguage();
    // "pt_BR.UTF-8" → Portuguese, "zh_TW" → ChineseTraditional, "C" → Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    // Desktop: a default route on an interface other than loopback that is not down (re-read at
    // most once a second). With an override set (headless), the override.
    static NetworkReachability internetReachability();
    // Also takes new web requests offline while NotReachable.
    static void SetReachabilityOverride(std::optional<NetworkReachability> value);

    // Only IsOpenableUrl addresses reach the system opener; every call is recorded.
    static void OpenURL(const std::string& url);
    // An absolute http or https address with a host, made only of the characters of a
    // well-formed address (no spaces, no control characters, nothing outside ASCII).
    static bool IsOpenableUrl(std::string_view url);
    static const std::string& lastOpenedURL();
    // Desktop installs the system opener; without one the address is only recorded.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // Asks the loops to end the run. A phone always pauses an app before it ends it, so the run
    // ends through RunQuitPath, which sends the pause first (the profile saves there).
    static void Quit();
    // Ends the run storing nothing more: no pause, pending preference writes dropped and the store
    // closed at once (the debug panel's clear-all must leave the store empty).
    static void QuitWithoutSaving();
    // Safe in a signal handler: the loops end at the next frame or read.
    static void QuitFromSignal();
    static bool quitRequested();
    static void ClearQuitRequest();
    // Once, as the run ends (window closed, signal, the driver's quit or end of input): the pause
    // path unless the quit asked to store nothing more.
    static void RunQuitPath();

    static inline int targetFrameRate = -1;
    static inline bool runInBackground = false;

    // Background/foreground. Going to the background sends focus(false) then pause(true);
    // coming back sends pause(false) then focus(true). Repeats of the same state send nothing.
    // Game time is held (TimeHold::Background) from going away until coming back.
    static void SendToBackground();
    static void BringToForeground();
    // A visible window losing or regaining the keyboard (another window in front, the page's
    // blur): focus only, no pause. Keys held at the loss are let go: their releases go elsewhere.
    static void SetFocused(bool focused);
    static bool isPaused();
    static bool isFocused();
    // The engine subscribes once to forward these to components. Returns an id for removal.
    static int AddPauseListener(std::function<void(bool paused)> fn);
    static int AddFocusListener(std::function<void(bool focused)> fn);
    static void RemoveListener(int id);
    // Forwards pause and focus to every component's OnApplicationPause/OnApplicationFocus
    // (once, at start-up; repeating is harmless).
    static void InstallEngineHooks();
};
