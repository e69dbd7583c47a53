/*
 * Keeps the direct ad SDK's state in one process-wide record and delivers its completions later on
 * the main loop, through AdStandIn timers or a post to the main thread. Application pauses are
 * turned into Background and Foreground events for the subscribers. Reset drops the record, the
 * pause listener and the subscriptions together.
 */
#include "platform/sdk/ads/DirectAdSdk.h"

#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/sdk/ads/AdStandIn.h"

namespace {
struct State {
    bool initialized = false;
    int appStateListener = 0;  // 0: not listening
    DirectAdSdk::Calls calls;
};
State& S() {
    static State s;
    return s;
}
Event<DirectAppState>& AppStateChanged() {
    static Event<DirectAppState> e;
    return e;
}
}  // namespace

void DirectAdSdk::SetiOSAppPauseOnBackground(bool pause) { S().calls.pauseOnBackground = pause; }

// The flag turns true when the timer fires, before done runs, so a completion that asks
// IsInitialized gets true.
void DirectAdSdk::Initialize(std::function<void()> onInitComplete) {
    ++S().calls.initialize;
    AdStandIn::After(0, [done = std::move(onInitComplete)] {
        S().initialized = true;
        if (done) done();
    });
}

bool DirectAdSdk::IsInitialized() { return S().initialized; }

void DirectAdSdk::RunOnNextUpdate(std::function<void()> fn) { MainThread::Post(std::move(fn)); }

void DirectAdSdk::SubscribeAppState(const Object* owner, std::function<void(DirectAppState)> handler) {
    State& s = S();
    // The app's own state, as a phone reports it: going to the background and coming back. A
    // desktop window or a page that only loses the keyboard stays in the foreground.
    if (!s.appStateListener) {
        // One listener serves all subscribers, and unsubscribing leaves it in place.
        s.appStateListener = Application::AddPauseListener([](bool paused) {
            AppStateChanged().Invoke(paused ? DirectAppState::Background : DirectAppState::Foreground);
        });
    }
    AppStateChanged().Subscribe(owner, std::move(handler));
}

void DirectAdSdk::UnsubscribeAppState(const Object* owner) { AppStateChanged().Unsubscribe(owner); }

void DirectAdSdk::OpenAdInspector(std::function<void(const DirectAdError*)> onClosed) {
    AdStandIn::After(0, [done = std::move(onClosed)] {
        if (done) done(nullptr);
    });
}

DirectAdSdk::Calls& DirectAdSdk::calls() { return S().calls; }

void DirectAdSdk::Reset() {
    State& s = S();
    // Must come before the record is overwritten, which loses the id; the zero left there makes
    // the next SubscribeAppState install a listener again.
    if (s.appStateListener) Application::RemoveListener(s.appStateListener);
    s = State{};
    AppStateChanged().Clear();
}
