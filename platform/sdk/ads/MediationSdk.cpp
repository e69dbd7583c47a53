/*
 * Plays the part of an ad mediation service using house ads. Each ad unit has an entry in a map,
 * and answers go out as events queued through AdStandIn::After. A full-screen unit goes from
 * loading to ready, and showing it uses up the ready state and opens a HouseAdPanel whose
 * callbacks become events. A banner or medium rectangle keeps its wanted state in a ViewUnit, and
 * RefreshView brings the strip on screen in line with it. Everything but the event objects lives
 * in S(), which Reset replaces.
 */
#include "platform/sdk/ads/MediationSdk.h"

#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/ads/AdStandIn.h"
#include "platform/sdk/ads/HouseAdBanner.h"
#include "platform/sdk/ads/HouseAdPanel.h"

namespace {
constexpr const char* kNetworkName = "HouseAds";

enum class Format { Interstitial, Rewarded, RewardedInterstitial };

// loading and ready are never both true: a load starts only when the unit is not ready, and ready
// is set only after loading is cleared.
struct FullscreenUnit {
    Format format = Format::Interstitial;
    bool loading = false;
    bool ready = false;
};

// shown is what the caller asked for and loaded is what the load achieved. They change
// independently, and the strip is visible only when both hold.
struct ViewUnit {
    bool mrec = false;
    MediationBannerPosition position = MediationBannerPosition::BottomCenter;
    Vec2 sizeDp{320, 50};
    Color background = Color::clear();
    bool shown = false;
    bool loaded = false;
    bool impressionPaid = false;  // the loaded creative has been paid for
    Ref<HouseAdBanner> view;
};

struct State {
    bool initialized = false;
    bool initializing = false;
    std::map<std::string, FullscreenUnit> units;
    std::map<std::string, ViewUnit> views;
    MediationSdk::Calls calls;
};
// A function-local static is built on first use, so it is ready whichever code calls in first.
State& S() {
    static State s;
    return s;
}

MediationFullscreenEvents& EventsOf(Format f) {
    switch (f) {
        case Format::Rewarded: return MediationSdk::Rewarded();
        case Format::RewardedInterstitial: return MediationSdk::RewardedInterstitial();
        default: return MediationSdk::Interstitial();
    }
}

const char* FormatLabel(Format f) {
    switch (f) {
        case Format::Rewarded: return "REWARDED";
        case Format::RewardedInterstitial: return "REWARDED_INTER";
        default: return "INTER";
    }
}

// Revenue is read when the info is built, so a later change of behaviour does not alter an info
// already captured by a queued event.
MediationAdInfo InfoFor(const std::string& unit, const char* format, const std::string& placement = {}) {
    MediationAdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = format;
    info.NetworkName = kNetworkName;
    info.NetworkPlacement = "house";
    info.Placement = placement;
    info.Revenue = AdStandIn::behaviour().revenue;
    return info;
}

MediationErrorInfo Error(MediationErrorCode code, std::string message) { return {code, std::move(message)}; }

// How a load that starts now ends: nullopt when it fills.
std::optional<MediationErrorInfo> LoadOutcome(bool wasReachable) {
    // The first match wins. A unit that started without a network reports NoNetwork even if the
    // connection has since returned; one that started connected and lost it during the delay
    // reports NetworkError, whatever the fill setting.
    if (!wasReachable) return Error(MediationErrorCode::NoNetwork, "No network connection");
    if (!AdStandIn::NetworkReachable()) return Error(MediationErrorCode::NetworkError, "Connection lost while loading");
    if (!AdStandIn::behaviour().fill) return Error(MediationErrorCode::NoFill, "No fill");
    return std::nullopt;
}

// Without a network there is nothing to wait for, so the failure comes with zero delay, though
// still through the queue.
double LoadDelay(bool reachable) { return reachable ? AdStandIn::behaviour().latency : 0.0; }

void RecordLoad(const std::string& unit) { S().calls.loads.push_back({unit, Time::realtimeSinceStartup()}); }

void LoadFullscreen(Format format, const std::string& unit) {
    RecordLoad(unit);
    // Units are keyed by identifier alone, whatever their format, so one identifier should not
    // serve two formats: they would share the loading and ready flags.
    FullscreenUnit& u = S().units[unit];
    u.format = format;
    if (u.loading) return;
    // An ad that is already loaded is kept, and the caller still gets a loaded event, without the
    // latency.
    if (u.ready) {
        AdStandIn::After(0, [format, unit] {
            EventsOf(format).OnAdLoadedEvent.Invoke(unit, InfoFor(unit, FormatLabel(format)));
        });
        return;
    }
    u.loading = true;
    // Sampled now and passed along, so that LoadOutcome can tell a missing network from one lost
    // during the wait.
    const bool reachable = AdStandIn::NetworkReachable();
    AdStandIn::After(LoadDelay(reachable), [format, unit, reachable] {
        FullscreenUnit& done = S().units[unit];
        // Looked up afresh because Reset may have emptied the map during the wait. The lookup then
        // makes a new entry with loading false, and the old load ends here without an event.
        if (!done.loading) return;
        done.loading = false;
        if (auto error = LoadOutcome(reachable)) {
            EventsOf(format).OnAdLoadFailedEvent.Invoke(unit, *error);
            return;
        }
        // Set before the event, so a handler may show the ad straight away.
        done.ready = true;
        EventsOf(format).OnAdLoadedEvent.Invoke(unit, InfoFor(unit, FormatLabel(format)));
    });
}

// Uses find, so asking about an unknown unit does not create an entry for it.
bool IsReady(const std::string& unit) {
    auto it = S().units.find(unit);
    return it != S().units.end() && it->second.ready;
}

// One info is built for the whole show and copied into every callback, so the displayed, clicked,
// reward and hidden events all carry the same placement and revenue.
void ShowFullscreen(Format format, const std::string& unit, const std::string& placement) {
    const MediationAdInfo info = InfoFor(unit, FormatLabel(format), placement);
    // The message is kept as a bare pointer until the queued call runs, so pass string literals
    // only.
    auto fail = [format, unit, info](MediationErrorCode code, const char* message) {
        AdStandIn::After(0, [format, unit, info, code, message] {
            EventsOf(format).OnAdDisplayFailedEvent.Invoke(unit, Error(code, message), info);
        });
    };
    // Readiness is tested first, so an unloaded unit reports that even while another ad is up.
    // Either refusal leaves the ready flag alone, and a loaded ad that was blocked can be shown
    // later.
    if (!IsReady(unit)) return fail(MediationErrorCode::FullscreenAdNotReady, "Ad not ready");
    if (HouseAdPanel::Current()) return fail(MediationErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing");

    // One load is good for one show; the unit must be loaded again before the next.
    S().units[unit].ready = false;
    HouseAdOptions options;
    const bool rewarded = format != Format::Interstitial;
    options.kind = rewarded ? HouseAdKind::Rewarded : HouseAdKind::Interstitial;
    // Rewarded ads can be closed from the start, at the price of the reward, while interstitials
    // hold the player for 3 s.
    options.closeAfter = rewarded ? 0 : HouseAdPanel::kInterstitialCloseAfter;
    options.rewardAfter = HouseAdPanel::kRewardedWatch;
    options.grantsReward = AdStandIn::behaviour().reward;
    // The panel calls these from inside its own Update, button and closing code. Queuing the
    // events lets handlers run after that work is done.
    options.onReward = [format, unit, info] {
        AdStandIn::After(0, [format, unit, info] {
            EventsOf(format).OnAdReceivedRewardEvent.Invoke(unit, MediationReward{"reward", 1}, info);
        });
    };
    options.onClick = [format, unit, info] {
        AdStandIn::After(0, [format, unit, info] { EventsOf(format).OnAdClickedEvent.Invoke(unit, info); });
    };
    options.onClosed = [format, unit, info] {
        AdStandIn::After(0, [format, unit, info] { EventsOf(format).OnAdHiddenEvent.Invoke(unit, info); });
    };
    // The slot was checked above, so Open succeeds here. Displayed and revenue share one queued
    // call, which fixes their order.
    HouseAdPanel::Open(std::move(options));
    AdStandIn::After(0, [format, unit, info] {
        EventsOf(format).OnAdDisplayedEvent.Invoke(unit, info);
        EventsOf(format).OnAdRevenuePaidEvent.Invoke(unit, info);
    });
}

// ---- views ----

MediationViewEvents& ViewEventsOf(const ViewUnit& v) { return v.mrec ? MediationSdk::MRec() : MediationSdk::Banner(); }
const char* ViewLabel(const ViewUnit& v) { return v.mrec ? "MREC" : "BANNER"; }

// The operation name goes only into the warning. Callers skip their work on nullptr, so a setter
// used before creation changes nothing and is not remembered.
ViewUnit* FindView(const std::string& unit, const char* operation) {
    auto it = S().views.find(unit);
    if (it == S().views.end()) {
        Debug::LogWarning(fmt::format("[AdSdk] {}: no banner was created for that ad unit", operation));
        return nullptr;
    }
    return &it->second;
}

// Puts the view's strip on screen when it is shown and has a creative; pays for the creative's
// first impression.
void RefreshView(const std::string& unit) {
    auto it = S().views.find(unit);
    if (it == S().views.end()) return;
    ViewUnit& v = it->second;
    // The strip is made the first time it is needed; later calls only update it.
    if (!v.view) {
        v.view = Ref<HouseAdBanner>(HouseAdBanner::Create(v.mrec ? "MRec" : "Banner", v.sizeDp));
        if (HouseAdBanner* b = v.view.Get()) {
            // Captures the identifier rather than the ViewUnit, because the entry can be replaced
            // or erased while the strip exists.
            b->onClick = [unit] {
                auto found = S().views.find(unit);
                if (found == S().views.end()) return;
                const bool mrec = found->second.mrec;
                // The format is copied at the tap, so the event reaches the right listeners even
                // if the view is destroyed before the queued call runs.
                AdStandIn::After(0, [unit, mrec] {
                    MediationViewEvents& events = mrec ? MediationSdk::MRec() : MediationSdk::Banner();
                    events.OnAdClickedEvent.Invoke(unit, InfoFor(unit, mrec ? "MREC" : "BANNER"));
                });
            };
        }
    }
    HouseAdBanner* b = v.view.Get();
    if (!b) return;
    b->SetSizeDp(v.sizeDp);
    b->SetBottom(v.position == MediationBannerPosition::BottomCenter);
    b->SetBackground(v.background);
    const bool onScreen = v.shown && v.loaded;
    b->SetVisible(onScreen);
    // Paid once per created view: show, hide and show again raises one revenue event. Only
    // CreateView clears the flag.
    if (onScreen && !v.impressionPaid) {
        v.impressionPaid = true;
        const bool mrec = v.mrec;
        AdStandIn::After(0, [unit, mrec] {
            MediationViewEvents& events = mrec ? MediationSdk::MRec() : MediationSdk::Banner();
            events.OnAdRevenuePaidEvent.Invoke(unit, InfoFor(unit, mrec ? "MREC" : "BANNER"));
        });
    }
}

// Creating a view for an identifier already in use replaces it: the old strip is destroyed, the
// shown state, width and background return to their defaults, and a new load starts.
void CreateView(const std::string& unit, MediationBannerPosition position, bool mrec) {
    ViewUnit& v = S().views[unit];
    if (HouseAdBanner* old = v.view.Get()) Object::Destroy(old->gameObject());
    v = ViewUnit{};
    v.mrec = mrec;
    v.position = position;
    // Medium rectangles are 300x250 on every device; banners are 728x90 on tablets and 320x50
    // elsewhere.
    v.sizeDp = mrec ? Vec2{300, 250} : (AdStandIn::IsTablet() ? Vec2{728, 90} : Vec2{320, 50});
    // Makes the strip now, still hidden because neither shown nor loaded is set.
    RefreshView(unit);
    RecordLoad(unit);
    const bool reachable = AdStandIn::NetworkReachable();
    AdStandIn::After(LoadDelay(reachable), [unit, reachable] {
        auto it = S().views.find(unit);
        // The view may have been destroyed while loading; the load then ends without an event.
        if (it == S().views.end()) return;
        ViewUnit& done = it->second;
        MediationViewEvents& events = ViewEventsOf(done);
        if (auto error = LoadOutcome(reachable)) {
            // loaded stays false and nothing here retries, so the view remains hidden until it is
            // created again and that load succeeds.
            events.OnAdLoadFailedEvent.Invoke(unit, *error);
            return;
        }
        done.loaded = true;
        // The strip is updated before listeners hear of the load, so a handler that asks
        // BannerOnScreen() sees the new state.
        RefreshView(unit);
        events.OnAdLoadedEvent.Invoke(unit, InfoFor(unit, ViewLabel(done)));
    });
}

// Showing before the load has finished is fine: the wish is stored, and the load's own RefreshView
// acts on it.
void SetShown(const std::string& unit, bool shown, const char* operation) {
    if (ViewUnit* v = FindView(unit, operation)) {
        v->shown = shown;
        RefreshView(unit);
    }
}
}  // namespace

const char* MediationErrorCodeName(MediationErrorCode code) {
    switch (code) {
        case MediationErrorCode::NoFill: return "NoFill";
        case MediationErrorCode::NetworkError: return "NetworkError";
        case MediationErrorCode::NoNetwork: return "NoNetwork";
        case MediationErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case MediationErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        // Shares the fallback below with values outside the enum. With no default label, compilers
        // can warn when a new code lacks a case.
        case MediationErrorCode::Unspecified: break;
    }
    return "Unspecified";
}

// A new event field must be added here too, or its listeners would survive Reset.
void MediationFullscreenEvents::Clear() {
    OnAdLoadedEvent.Clear();
    OnAdLoadFailedEvent.Clear();
    OnAdDisplayedEvent.Clear();
    OnAdDisplayFailedEvent.Clear();
    OnAdHiddenEvent.Clear();
    OnAdClickedEvent.Clear();
    OnAdRevenuePaidEvent.Clear();
    OnAdReceivedRewardEvent.Clear();
}

void MediationViewEvents::Clear() {
    OnAdLoadedEvent.Clear();
    OnAdLoadFailedEvent.Clear();
    OnAdClickedEvent.Clear();
    OnAdRevenuePaidEvent.Clear();
}

// This and the event sets below live outside State, so listeners can subscribe before start-up,
// and Reset has to clear each one by hand.
Event<const MediationSdkConfiguration&>& MediationSdk::OnSdkInitializedEvent() {
    static Event<const MediationSdkConfiguration&> e;
    return e;
}
MediationFullscreenEvents& MediationSdk::Interstitial() {
    static MediationFullscreenEvents e;
    return e;
}
MediationFullscreenEvents& MediationSdk::Rewarded() {
    static MediationFullscreenEvents e;
    return e;
}
MediationFullscreenEvents& MediationSdk::RewardedInterstitial() {
    static MediationFullscreenEvents e;
    return e;
}
MediationViewEvents& MediationSdk::Banner() {
    static MediationViewEvents e;
    return e;
}
MediationViewEvents& MediationSdk::MRec() {
    static MediationViewEvents e;
    return e;
}

// Only whether the key is non-empty is kept, never the key itself.
void MediationSdk::SetSdkKey(const std::string& key) { S().calls.sdkKeySet = !key.empty(); }
void MediationSdk::SetUserId(const std::string& userId) { S().calls.userId = userId; }

void MediationSdk::InitializeSdk() {
    State& s = S();
    // The initializing flag covers the gap before the queued call runs, so a second request in
    // that gap does not raise the event twice.
    if (s.initialized || s.initializing) return;
    if (!s.calls.sdkKeySet) Debug::LogWarning("[AdSdk] Initializing without an SDK key");
    s.initializing = true;
    AdStandIn::After(0, [] {
        // Both flags change before the event, so handlers already see IsInitialized() as true.
        S().initializing = false;
        S().initialized = true;
        OnSdkInitializedEvent().Invoke(GetSdkConfiguration());
    });
}

bool MediationSdk::IsInitialized() { return S().initialized; }
MediationSdkConfiguration MediationSdk::GetSdkConfiguration() { return {AdStandIn::CountryCode()}; }
bool MediationSdk::IsTablet() { return AdStandIn::IsTablet(); }

void MediationSdk::LoadInterstitial(const std::string& u) { LoadFullscreen(Format::Interstitial, u); }
bool MediationSdk::IsInterstitialReady(const std::string& u) { return IsReady(u); }
void MediationSdk::ShowInterstitial(const std::string& u, const std::string& p) {
    ShowFullscreen(Format::Interstitial, u, p);
}
void MediationSdk::LoadRewardedAd(const std::string& u) { LoadFullscreen(Format::Rewarded, u); }
bool MediationSdk::IsRewardedAdReady(const std::string& u) { return IsReady(u); }
void MediationSdk::ShowRewardedAd(const std::string& u, const std::string& p) { ShowFullscreen(Format::Rewarded, u, p); }
void MediationSdk::LoadRewardedInterstitialAd(const std::string& u) { LoadFullscreen(Format::RewardedInterstitial, u); }
bool MediationSdk::IsRewardedInterstitialAdReady(const std::string& u) { return IsReady(u); }
void MediationSdk::ShowRewardedInterstitialAd(const std::string& u, const std::string& p) {
    ShowFullscreen(Format::RewardedInterstitial, u, p);
}

void MediationSdk::CreateBanner(const std::string& u, MediationBannerPosition position) { CreateView(u, position, false); }

void MediationSdk::SetBannerWidth(const std::string& u, float widthDp) {
    if (ViewUnit* v = FindView(u, "SetBannerWidth")) {
        // Only the width changes: 400 on a phone banner gives 400x50. Creating the banner again
        // brings back the default.
        v->sizeDp.x = widthDp;
        RefreshView(u);
    }
}

void MediationSdk::SetBannerBackgroundColor(const std::string& u, Color color) {
    if (ViewUnit* v = FindView(u, "SetBannerBackgroundColor")) {
        v->background = color;
        RefreshView(u);
    }
}

void MediationSdk::ShowBanner(const std::string& u) {
    // Counted before the lookup, so calls for units that were never created are included.
    ++S().calls.showBanner;
    SetShown(u, true, "ShowBanner");
}

void MediationSdk::HideBanner(const std::string& u) {
    ++S().calls.hideBanner;
    SetShown(u, false, "HideBanner");
}

void MediationSdk::UpdateBannerPosition(const std::string& u, MediationBannerPosition position) {
    ++S().calls.updateBannerPosition;
    if (ViewUnit* v = FindView(u, "UpdateBannerPosition")) {
        v->position = position;
        RefreshView(u);
    }
}

// An unknown identifier is ignored without the warning the setters give. The strip is destroyed
// before the erase, because the entry holds the reference to it.
void MediationSdk::DestroyBanner(const std::string& u) {
    auto it = S().views.find(u);
    if (it == S().views.end()) return;
    if (HouseAdBanner* b = it->second.view.Get()) Object::Destroy(b->gameObject());
    S().views.erase(it);
}

// Medium rectangles share the view map with banners, so their identifiers must differ, and
// DestroyBanner removes either kind.
void MediationSdk::CreateMRec(const std::string& u, MediationBannerPosition position) { CreateView(u, position, true); }
void MediationSdk::ShowMRec(const std::string& u) { SetShown(u, true, "ShowMRec"); }
void MediationSdk::HideMRec(const std::string& u) { SetShown(u, false, "HideMRec"); }

// A live reference: it follows later calls, and Reset empties it in place.
const MediationSdk::Calls& MediationSdk::calls() { return S().calls; }

// Counts requests, not completed loads, so repeats ignored during a running load are included, as
// are view creations.
int MediationSdk::LoadCount(const std::string& u) {
    int n = 0;
    for (const auto& c : S().calls.loads)
        if (c.adUnitId == u) ++n;
    return n;
}

// Asks the strip itself whether it is visible. If several banners are up, the one whose identifier
// sorts first decides the answer.
std::optional<MediationBannerPosition> MediationSdk::BannerOnScreen() {
    for (const auto& [unit, v] : S().views) {
        if (v.mrec) continue;
        if (HouseAdBanner* b = v.view.Get(); b && b->visible()) return v.position;
    }
    return std::nullopt;
}

float MediationSdk::BannerWidth(const std::string& u) {
    auto it = S().views.find(u);
    return it == S().views.end() ? 0.f : it->second.sizeDp.x;
}

// The strips go first, since replacing the state drops the references needed to find them.
// DestroyImmediate removes them before the next run begins, and the fresh state lets InitializeSdk
// run again.
void MediationSdk::Reset() {
    State& s = S();
    for (auto& [unit, v] : s.views)
        if (HouseAdBanner* b = v.view.Get()) Object::DestroyImmediate(b->gameObject());
    s = State{};
    OnSdkInitializedEvent().Clear();
    Interstitial().Clear();
    Rewarded().Clear();
    RewardedInterstitial().Clear();
    Banner().Clear();
    MRec().Clear();
}
