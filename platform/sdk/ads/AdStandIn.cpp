/*
 * Queues callbacks against the real-time clock and runs them from a pump that reposts itself to
 * the main loop while tasks remain. After adds a task and PostPump keeps at most one live pump on
 * its way; Pump then runs what is due. Tasks, settings and pump flags share one static State with
 * no lock, so calls belong on the main thread. The device queries keep no state.
 */
#include "platform/sdk/ads/AdStandIn.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

namespace {
struct Task {
    double due;
    unsigned long long order;
    std::function<void()> fn;
};

struct State {
    bool behaviourRead = false;
    AdStandIn::Behaviour behaviour;
    std::vector<Task> tasks;
    unsigned long long nextOrder = 0;
    // A pump posted before a Reset belongs to an older generation and does nothing.
    unsigned generation = 0;
    bool pumpPosted = false;
};
State& S() {
    static State s;
    return s;
}

void PostPump();

// Due tasks leave the shared list before the first one runs, because an answer may call After and
// grow that list; what it adds waits for a later pump. A task due at 10.8 is left by a pump at
// 10.79 and taken by the next.
void Pump(unsigned generation) {
    State& s = S();
    if (generation != s.generation) return;
    // Cleared before the answers run: were it still true, PostPump would return early and the
    // remaining tasks would never be pumped.
    s.pumpPosted = false;
    const double now = Time::realtimeSinceStartup();
    std::vector<Task> due;
    for (auto it = s.tasks.begin(); it != s.tasks.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = s.tasks.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& t : due) {
        ExceptionBoundary::Run(nullptr, "ad SDK answer", t.fn);
        // Reset cannot reach the local due list, so this check is what drops the answers still in
        // it.
        if (generation != S().generation) return;  // an answer reset the stand-in
    }
    if (!S().tasks.empty()) PostPump();
}

void PostPump() {
    State& s = S();
    if (s.pumpPosted) return;
    s.pumpPosted = true;
    const unsigned generation = s.generation;
    MainThread::Post([generation] { Pump(generation); });
}
}  // namespace

// Returns the live copy, so a caller's changes hold until Reset. Negative latency or revenue
// settings become 0.
AdStandIn::Behaviour& AdStandIn::behaviour() {
    State& s = S();
    if (!s.behaviourRead) {
        s.behaviourRead = true;
        s.behaviour = Behaviour{};
        if (Settings::Has("ads_fill")) s.behaviour.fill = Settings::GetBool("ads_fill");
        if (Settings::Has("ads_latency")) s.behaviour.latency = std::max(0.f, Settings::GetFloat("ads_latency"));
        if (Settings::Has("ads_reward")) s.behaviour.reward = Settings::GetBool("ads_reward");
        if (Settings::Has("ads_revenue")) s.behaviour.revenue = std::max(0.f, Settings::GetFloat("ads_revenue"));
    }
    return s.behaviour;
}

void AdStandIn::After(double seconds, std::function<void()> fn) {
    if (!fn) return;
    State& s = S();
    s.tasks.push_back({Time::realtimeSinceStartup() + std::max(0.0, seconds), s.nextOrder++, std::move(fn)});
    PostPump();
}

size_t AdStandIn::pendingCount() { return S().tasks.size(); }

void AdStandIn::Reset() {
    State& s = S();
    s.tasks.clear();
    ++s.generation;
    // The outdated pump returns without touching this flag; left true, it would stop the next
    // After from posting a pump.
    s.pumpPosted = false;
    s.behaviourRead = false;
}

bool AdStandIn::NetworkReachable() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

// 1536×2048 gives 0.75, a tablet; 1080×1920 gives about 0.56, not one. A screen without a size
// counts as a phone.
bool AdStandIn::IsTablet() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return false;
    return std::min(w, h) / std::max(w, h) >= 0.7f;
}

std::string AdStandIn::CountryCode() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string locale(v);
        const size_t under = locale.find('_');
        if (under != std::string::npos && under + 2 < locale.size() + 1) {
            std::string region = locale.substr(under + 1, 2);
            // A region such as the 419 of es_419 fails the letter test and ends as "US", as does a
            // locale without an underscore.
            if (region.size() == 2 && std::isalpha(static_cast<unsigned char>(region[0])) &&
                std::isalpha(static_cast<unsigned char>(region[1]))) {
                for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                return region;
            }
        }
        break;  // the first variable that is set decides, as it does for the language
    }
    return "US";
}
