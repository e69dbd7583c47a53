// The driver's own commands: running frames, waiting, device switches, state and logs (the finger
// is with the other inputs).
#include <cmath>

#include "app/Driver.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace {
// Limit() falls back to this when a wait command has no second argument. The timeout messages of
// WaitScene and WaitActive spell the same 30 as text, so a new value here has to be repeated in
// both.
constexpr double kDefaultWaitSeconds = 30;
// A guard against a typo such as "frames 100000000000" hanging a test run for hours.
constexpr long long kMaxFrames = 60LL * 60 * 60 * 24;

std::string Frames(DriverContext& ctx, const DriverArgs& a) {
    std::string error;
    auto n = a.Integer(0, &error);
    if (!n) return error;
    // The bounds are inclusive: 0 is accepted, and so is 5184000, which is 24 hours of game time
    // at 60 frames a second.
    if (*n < 0 || *n > kMaxFrames) return "frame count out of range: " + a.args[0];
    ctx.RunFrames(*n);
    return {};
}

std::string Seconds(DriverContext& ctx, const DriverArgs& a) {
    std::string error;
    auto s = a.Number(0, &error);
    if (!s) return error;
    if (*s < 0 || *s * 60 > kMaxFrames) return "seconds out of range: " + a.args[0];
    // Part of a frame counts as a whole one: 0.51 s gives 30.6 and runs 31 frames. Taking off 1e-9
    // first keeps a product that rounding left a hair above a whole number from costing an extra
    // frame, and 0 s still gives 0 frames.
    ctx.RunFrames(static_cast<long long>(std::ceil(*s * 60 - 1e-9)));
    return {};
}

// The optional time limit of the wait commands.
std::optional<double> Limit(const DriverArgs& a, std::string* error) {
    // Leaves *error untouched. Callers tell failure by the empty optional, not by the text.
    if (a.args.size() < 2) return kDefaultWaitSeconds;
    auto s = a.Number(1, error);
    if (s && (*s < 0 || *s * 60 > kMaxFrames)) {
        *error = "seconds out of range: " + a.args[1];
        return std::nullopt;
    }
    return s;
}

std::string WaitScene(DriverContext& ctx, const DriverArgs& a) {
    std::string error;
    auto limit = Limit(a, &error);
    if (!limit) return error;
    const std::string& name = a.args[0];
    // Loaded, and the scene has had its first frame (its objects ran Start and Update once).
    const bool ok = ctx.RunUntil(
        [&] {
            Scene* s = SceneManager::GetSceneByName(name);
            // The comparison is strict: a scene loaded in frame 10 satisfies the wait from frame
            // 11 on.
            return s && s->isLoaded() && Time::frameCount() > s->loadedFrame();
        },
        *limit);
    // A game that quits during the wait is not a script error, so only a real timeout reaches the
    // message below.
    if (ok || ctx.quitting()) return {};
    return "scene " + name + " not loaded after " + (a.args.size() > 1 ? a.args[1] : std::string("30")) + " s";
}

std::string WaitActive(DriverContext& ctx, const DriverArgs& a) {
    std::string error;
    auto limit = Limit(a, &error);
    if (!limit) return error;
    const std::string& name = a.args[0];
    std::string ambiguous;
    const bool ok = ctx.RunUntil(
        [&] {
            auto found = FindActiveObjectsByName(name);
            // Called only for the text it puts in ambiguous; the object it returns is dropped.
            // Several matches end the wait just as one does, and the check after the wait turns
            // them into an error.
            if (found.size() > 1) FindActiveObjectByName(name, &ambiguous);
            return !found.empty();
        },
        *limit);
    if (!ambiguous.empty()) return ambiguous;
    if (ok || ctx.quitting()) return {};
    return "no active object named " + name + " after " + (a.args.size() > 1 ? a.args[1] : std::string("30")) + " s";
}

std::string Network(DriverContext&, const DriverArgs& a) {
    const std::string& v = a.args[0];
    // Both words set an override, so "on" forces a reachable network rather than handing the
    // decision back to the device.
    if (v == "on") Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    else if (v == "off") Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    else return "network takes on or off, not \"" + v + "\"";
    return {};
}

std::string AppState(DriverContext&, const DriverArgs& a) {
    const std::string& v = a.args[0];
    // Pause and resume make the same calls as minimising and restoring the desktop window; blur
    // and focus change the focus alone.
    if (v == "pause") Application::SendToBackground();
    else if (v == "resume") Application::BringToForeground();
    else if (v == "blur") Application::SetFocused(false);
    else if (v == "focus") Application::SetFocused(true);
    else return "app takes pause, resume, blur or focus, not \"" + v + "\"";
    return {};
}

std::string DumpCommand(DriverContext& ctx, const DriverArgs&) {
    ctx.Print(Driver::Dump());
    return {};
}

std::string Logs(DriverContext& ctx, const DriverArgs&) {
    Json lines = Json::array();
    for (const LogLine& l : Debug::TakeCaptured()) {
        // Levels other than Error and Warning are printed as "info". With nothing captured the
        // output is an empty array, so a reader still gets one line for each command.
        const char* level = l.level == LogLevel::Error ? "error" : l.level == LogLevel::Warning ? "warning" : "info";
        lines.push_back(Json{{"level", level}, {"text", l.text}});
    }
    ctx.Print(lines);
    return {};
}

std::string QuitCommand(DriverContext& ctx, const DriverArgs&) {
    // Only raises the context's flag, which the wait commands read through quitting().
    ctx.Quit();
    return {};
}

// Runs during static initialisation, before main. The two numbers are the fewest and most
// arguments; handlers read a.args[0] unchecked, so their minimum must stay at 1 or more.
[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("frames", {1, 1, Frames});
    Driver::RegisterCommand("seconds", {1, 1, Seconds});
    Driver::RegisterCommand("wait-scene", {1, 2, WaitScene});
    Driver::RegisterCommand("wait-active", {1, 2, WaitActive});
    Driver::RegisterCommand("network", {1, 1, Network});
    Driver::RegisterCommand("app", {1, 1, AppState});
    Driver::RegisterCommand("dump", {0, 0, DumpCommand});
    Driver::RegisterCommand("logs", {0, 0, Logs});
    Driver::RegisterCommand("quit", {0, 0, QuitCommand});
    return true;
}();
}  // namespace
