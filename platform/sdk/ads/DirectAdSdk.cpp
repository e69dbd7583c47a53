/*
 * Keeps the SDK-wide state: the start-up flag, the record of calls and one engine focus listener
 * that feeds all app-state subscribers. Start-up and inspector answers go through AdStandIn's
 * timers, while RunOnNextUpdate posts straight to the main loop, so AdStandIn::Reset does not
 * cancel its work.
 */
#include "platform/sdk/ads/DirectAdSdk.h"

#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/sdk/ads/AdStandIn.h"

namespace {
struct State {
    bool initialized = false;
    int focusListener = 0;  // 0: not listening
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

void DirectAdSdk::Initialize(std::function<void()> onInitComplete) {
    ++S().calls.initialize;
    AdStandIn::After(0, [done = std::move(onInitComplete)] {
        // Set before the completion runs, so IsInitialized() is already true inside it.
        S().initialized = true;
        if (done) done();
    });
}

bool DirectAdSdk::IsInitialized() { return S().initialized; }

void DirectAdSdk::RunOnNextUpdate(std::function<void()> fn) { MainThread::Post(std::move(fn)); }

void DirectAdSdk::SubscribeAppState(const Object* owner, std::function<void(DirectAppState)> handler) {
    State& s = S();
    // The first subscriber installs the engine listener; it then stays, even with no subscribers
    // left, until Reset.
    if (!s.focusListener) {
        s.focusListener = Application::AddFocusListener([](bool focused) {
            AppStateChanged().Invoke(focused ? DirectAppState::Foreground : DirectAppState::Background);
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
    // The listener has to go first, since assigning a fresh State wipes the id needed to remove
    // it. Answers already queued in AdStandIn are not cancelled here.
    if (s.focusListener) Application::RemoveListener(s.focusListener);
    s = State{};
    AppStateChanged().Clear();
}
