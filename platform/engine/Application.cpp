/*
 * Keeps the process-wide application state: quit requests, pause and focus, network reachability
 * and the last opened address. Pause and focus changes pass through Change, which stores the flag
 * and then notifies the listeners; the engine is hooked in as one of those listeners. A quit is
 * only a request that others read through quitRequested, and RunQuitPath does the closing work of
 * pausing and saving once. Apart from the signal flag, the state sits unlocked behind State(), so
 * it belongs to one thread.
 */
#include "platform/engine/Application.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/DefaultRoute.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"

namespace {
struct Listener {
    int id;
    bool pause;  // else focus
    std::function<void(bool)> fn;
};

struct AppState {
    std::optional<NetworkReachability> reachOverride;
    NetworkReachability probed = NetworkReachability::NotReachable;
    std::chrono::steady_clock::time_point probedAt{};
    // Needed because probedAt starts at the steady clock's epoch, which may lie less than a second
    // back and would then pass for a fresh probe.
    bool probedOnce = false;
    std::string lastUrl;
    std::function<void(const std::string&)> opener;
    bool quit = false;
    bool quitWithoutSaving = false;
    // Lets RunQuitPath work only once until ClearQuitRequest resets it.
    bool quitPathRan = false;
    bool paused = false;
    bool focused = true;
    bool engineHooked = false;
    int nextId = 1;
    std::vector<Listener> listeners;
};
AppState& State() {
    static AppState s;
    return s;
}

// Outside AppState: a signal handler may only touch a lock-free atomic.
std::atomic<bool> quitSignalled{false};
// Stops the build on a platform where the atomic would take a lock, which a signal handler must
// not do.
static_assert(std::atomic<bool>::is_always_lock_free);

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void Notify(bool pause, bool value) {
    // Copy: a listener may remove itself (or others) while being called.
    std::vector<Listener> copy = State().listeners;
    // Listeners run in the order they were added. As the copy is fixed, one removed during this
    // pass may still be called, and one added hears only the next change.
    for (const Listener& l : copy) {
        if (l.pause == pause && l.fn) l.fn(value);
    }
}
// Sets the paused (pause) or focused flag; its listeners hear only of a real change.
void Change(bool pause, bool value) {
    bool& flag = pause ? State().paused : State().focused;
    if (flag == value) return;
    // Stored before notifying, so a listener that asks isPaused or isFocused already gets the new
    // value.
    flag = value;
    Notify(pause, value);
}
}  // namespace

const std::string& Application::version() {
    static const std::string v = COURTSIDE_VERSION;
    return v;
}

// For example, "pt_BR.UTF-8" becomes "pt_br", then language "pt" and region "br", and gives
// Portuguese. The region counts only for Chinese: "zh_TW" is Traditional, "zh_CN" Simplified and a
// bare "zh" plain Chinese. A locale such as "C" matches nothing and gives Unknown.
SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier" (or "ll-CC"); take the language and the region.
    std::string text = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::replace(text.begin(), text.end(), '-', '_');
    const std::string lang = text.substr(0, text.find('_'));
    const std::string region = text.find('_') == std::string::npos ? "" : text.substr(text.find('_') + 1);
    if (lang == "zh") {
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return SystemLanguage::ChineseTraditional;
        if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    // Codes must be lower case, as the text was lowered before the comparison. "iw" and "in" are
    // the older codes for Hebrew and Indonesian.
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
        {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
    };
    for (const auto& [code, language] : table) {
        if (lang == code) return language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
    // The usual POSIX precedence. The first variable that is set and not empty decides, even when
    // it yields Unknown: LC_ALL=C hides LANG=de_DE.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LanguageFromLocale(v);
    }
    return SystemLanguage::Unknown;
}

NetworkReachability Application::internetReachability() {
    AppState& s = State();
    if (s.reachOverride) return *s.reachOverride;
    const auto now = std::chrono::steady_clock::now();
    // The route is looked up at most once a second, so frequent callers get a stored answer that
    // can lag a change by about that long.
    if (!s.probedOnce || now - s.probedAt >= std::chrono::seconds(1)) {
        s.probed = SystemHasDefaultRoute() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                          : NetworkReachability::NotReachable;
        s.probedAt = now;
        s.probedOnce = true;
    }
    return s.probed;
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> value) {
    State().reachOverride = value;
    // An empty optional compares unequal to NotReachable, so clearing the override also takes web
    // requests out of offline mode.
    WebRequest::SetOffline(value == NetworkReachability::NotReachable);
}

bool Application::IsOpenableUrl(std::string_view url) {
    // Addresses can come from remote configuration: the system opener gets nothing but a web
    // page (no file:, no custom schemes), and nothing a command line or a log could split.
    const std::string head = Lower(url.substr(0, 8));
    size_t hostStart = 0;
    if (head.rfind("http://", 0) == 0) hostStart = 7;
    else if (head.rfind("https://", 0) == 0) hostStart = 8;
    else return false;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string_view authority = url.substr(hostStart, hostEnd == std::string_view::npos ? url.npos : hostEnd - hostStart);
    const size_t at = authority.rfind('@');
    const std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (hostPort.empty() || hostPort.front() == ':') return false;  // no host
    // The characters a well-formed address is made of; anything else must come percent-encoded.
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Spelled out as ASCII ranges because isalnum depends on the locale and could admit other
        // bytes.
        const bool alnum = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!alnum && kAllowed.find(c) == std::string_view::npos) return false;
    }
    return true;
}

void Application::OpenURL(const std::string& url) {
    AppState& s = State();
    // Recorded before the check, so lastOpenedURL also returns refused addresses and those no
    // opener was set for.
    s.lastUrl = url;
    if (!IsOpenableUrl(url)) {
        Debug::LogWarning("OpenURL refused an address that is not a plain http or https address");
        return;
    }
    if (s.opener) s.opener(url);
}

const std::string& Application::lastOpenedURL() { return State().lastUrl; }
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { State().opener = std::move(opener); }

void Application::Quit() { State().quit = true; }

void Application::QuitWithoutSaving() {
    AppState& s = State();
    s.quit = true;
    s.quitWithoutSaving = true;
    // RunQuitPath skips its own Save after this request; this call is for stores made elsewhere
    // before the process ends. ClearQuitRequest resets the flags but does not reverse it.
    PlayerPrefs::StopStoring();
}

// Must not call State(): its first use constructs a static, which is not allowed in a signal
// handler. Relaxed order is enough because the flag announces no other data.
void Application::QuitFromSignal() { quitSignalled.store(true, std::memory_order_relaxed); }
bool Application::quitRequested() { return State().quit || quitSignalled.load(std::memory_order_relaxed); }

void Application::ClearQuitRequest() {
    AppState& s = State();
    s.quit = s.quitWithoutSaving = s.quitPathRan = false;
    quitSignalled.store(false, std::memory_order_relaxed);
}

void Application::RunQuitPath() {
    AppState& s = State();
    if (s.quitPathRan) return;
    // Set before any listener runs, so a pause listener that calls back into this method does not
    // start the path again.
    s.quitPathRan = true;
    if (s.quitWithoutSaving) return;
    // Already in the background: the pause has run for this stay.
    if (!s.paused) SendToBackground();
    // Comes after the pause so that preferences set by pause listeners are saved too.
    PlayerPrefs::Save();
}

// Going to the background loses focus before pausing; coming back resumes before focusing.
// Game time stands still while the app is away, so a hidden window never plays a rally on.
void Application::SendToBackground() {
    Input::ReleaseKeys();
    Change(false, false);
    Change(true, true);
    // Set after the listeners have run, while BringToForeground lifts the hold before calling
    // them; in both directions they run without the background hold.
    Time::SetHold(TimeHold::Background, true);
}

void Application::BringToForeground() {
    Time::SetHold(TimeHold::Background, false);
    Change(true, false);
    Change(false, true);
}

// Losing focus alone neither pauses nor holds game time; only SendToBackground does that.
void Application::SetFocused(bool focused) {
    if (!focused) Input::ReleaseKeys();
    Change(false, focused);
}

bool Application::isPaused() { return State().paused; }
bool Application::isFocused() { return State().focused; }

int Application::AddPauseListener(std::function<void(bool)> fn) {
    AppState& s = State();
    s.listeners.push_back({s.nextId, true, std::move(fn)});
    // The listener was stored with this same id, and the increment follows, so the first one gets
    // 1. Ids are not reused, so a stale id given to RemoveListener removes nothing.
    return s.nextId++;
}

int Application::AddFocusListener(std::function<void(bool)> fn) {
    AppState& s = State();
    s.listeners.push_back({s.nextId, false, std::move(fn)});
    return s.nextId++;
}

void Application::RemoveListener(int id) {
    auto& l = State().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Listener& x) { return x.id == id; }), l.end());
}

void Application::InstallEngineHooks() {
    AppState& s = State();
    // A second set of hooks would send each pause and focus change to the engine twice.
    if (s.engineHooked) return;
    s.engineHooked = true;
    AddPauseListener([](bool paused) { Engine::SendApplicationPause(paused); });
    AddFocusListener([](bool focused) { Engine::SendApplicationFocus(focused); });
}
