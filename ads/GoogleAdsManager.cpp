/*
 * Keeps one app-open ad at a time and cycles it through request, show and replacement. A request
 * drops the held ad, OnAppOpenAdLoad stores the new one with its expiry, and ShowAppOpenAd
 * presents it once its guards pass; the ad's closed or failed event then starts the next request.
 * isShowingAppOpenAd goes up at a show and comes down when a new ad arrives, so a spent ad is not
 * offered again. Load and next-update callbacks reach the manager through a Ref and do nothing
 * once it yields null.
 */
#include "ads/GoogleAdsManager.h"

#include <fmt/format.h>

#include "platform/engine/SecretMask.h"
#include "ads/AdsManager.h"
#include "analytics/AnalyticService.h"
#include "analytics/AppsflyerEvent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/DirectAdSdk.h"
#include "platform/sdk/ads/DirectFullscreenAd.h"
#include "platform/ui/Text.h"

namespace {
void Funnel(const char* name) {
    if (auto* a = AnalyticService::instance()) a->LogEvent(name, ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
}

// Splits on commas and drops empty pieces, so "a,,b," gives a and b, and an empty setting gives an
// empty list. Spaces are kept as part of an identifier.
std::vector<std::string> SplitIds(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        const size_t end = comma == std::string::npos ? list.size() : comma;
        std::string id = list.substr(start, end - start);
        if (!id.empty()) out.push_back(std::move(id));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

int64_t Seconds(std::chrono::hours h) { return std::chrono::duration_cast<std::chrono::seconds>(h).count(); }
}  // namespace

std::string GoogleAdsManager::AppOpenAdUnitId() { return Settings::GetString("ad_app_open_unit_id"); }
std::string GoogleAdsManager::TestBannerAdUnitId() { return Settings::GetString("ad_test_banner_unit_id"); }

void GoogleAdsManager::Awake() {
    // Replaces the service base's hook (see the header).
    InterstitialIds = SplitIds(Settings::GetString("ad_test_interstitial_unit_ids"));
    RewardIds = SplitIds(Settings::GetString("ad_test_rewarded_unit_ids"));
    if (GameObject* canvas = CanvasGo.Get()) canvas->SetActive(false);
}

void GoogleAdsManager::OnDestroy() {
    // Init's app-state handler captures a bare this, so it has to be removed before the object
    // goes away.
    DirectAdSdk::UnsubscribeAppState(this);
    SingletonMono<GoogleAdsManager>::OnDestroy();
}

void GoogleAdsManager::Init() {
    DirectAdSdk::SetiOSAppPauseOnBackground(true);
    DirectAdSdk::Initialize([self = Ref<GoogleAdsManager>(this)] {
        if (GoogleAdsManager* me = self.Get()) me->PrintStatus("Initialization complete.");
    });
    DirectAdSdk::SubscribeAppState(this, [this](DirectAppState state) { OnAppStateChanged(state); });
    PrintStatus("Init.");
}

// seconds is the least real time from the start of one show to the start of the next; 0 means no
// wait.
void GoogleAdsManager::SetOpenAd(const std::string& openAdsId, int seconds) {
    OpenAdsId = openAdsId;
    openAdsCappintTime = seconds;
}

void GoogleAdsManager::PrintStatus(const std::string& message) {
    Debug::Log(message);
    DirectAdSdk::RunOnNextUpdate([self = Ref<GoogleAdsManager>(this), message] {
        GoogleAdsManager* me = self.Get();
        if (!me) return;
        Text* text = me->DebugText.Get();
        if (!text) return;
        std::string joined = message + "\n" + text->text;
        // Keep the newest lines only: the label would otherwise grow for the whole session.
        size_t at = 0;
        // Walks past kDebugTextLines line breaks, leaving at on the first character to drop, or
        // npos when the text is short enough. With a limit of 2, "c\nb\na" ends with at = 4, and
        // the resize to 3 keeps "c\nb" without a trailing break.
        for (int line = 0; line < kDebugTextLines && at != std::string::npos; ++line) {
            at = joined.find('\n', at);
            if (at != std::string::npos) ++at;
        }
        if (at != std::string::npos && at > 0) joined.resize(at - 1);
        text->text = std::move(joined);
    });
}

void GoogleAdsManager::RequestAndLoadAppOpenAd() {
    PrintStatus("Requesting App Open ad.");
    appOpenLoadFailed = false;
    // From here until the load succeeds no ad is held, so IsAppOpenAdAvailable() is false in
    // between.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    const std::string unit = AppOpenAdUnitId();
    Debug::LogError("RequestAndLoadAppOpenAd: " + MaskAdUnitId(unit) + "  ::OpenAdsId: " + MaskAdUnitId(OpenAdsId));
    DirectAppOpenAd::Load(unit, DirectAdRequest{},
                          [self = Ref<GoogleAdsManager>(this)](std::shared_ptr<DirectAppOpenAd> ad,
                                                                const DirectAdError* error) {
                              if (GoogleAdsManager* me = self.Get()) me->OnAppOpenAdLoad(std::move(ad), error);
                          });
}

void GoogleAdsManager::OnAppOpenAdLoad(std::shared_ptr<DirectAppOpenAd> ad, const DirectAdError* error) {
    if (!ad || error) {
        Debug::LogError("app open ad failed to load an ad with error : " + (error ? error->GetMessage() : std::string()));
        appOpenLoadFailed = true;
        return;
    }
    PrintStatus("App Open ad loaded. Please background the app and return.");
    appOpenAd = std::move(ad);
    isShowingAppOpenAd = false;
    // The expiry is in local wall-clock seconds and must be compared with the same clock: an ad
    // loaded at 10:00 gets 14400 seconds more and is usable until just before 14:00.
    appOpenExpireTime.seconds = WallClock::LocalNow().seconds + Seconds(APPOPEN_TIMEOUT);
}

bool GoogleAdsManager::IsAppOpenAdAvailable() const {
    return !isShowingAppOpenAd && appOpenAd && WallClock::LocalNow().seconds < appOpenExpireTime.seconds;
}

void GoogleAdsManager::ShowAppOpenAd() {
    // Sent before any guard, so it counts attempts; the later funnel events count how far each
    // attempt got.
    Funnel(AppsflyerEvent::af_openad_call_show);
    if (AdsManager* ads = AdsManager::instance(); ads && ads->AdsShowing()) return;
    // The first show has no earlier time and passes. With a spacing of 30 and a last show at 100,
    // a call at 129 is refused and one at 130 goes on.
    if (curOpenAdsTime && Time::realtimeSinceStartup() - *curOpenAdsTime < static_cast<float>(openAdsCappintTime))
        return;
    Funnel(AppsflyerEvent::af_openad_passed_capping_time);
    if (IsAppOpenAdAvailable()) {
        Funnel(AppsflyerEvent::af_openad_available);
        DirectAppOpenAd& ad = *appOpenAd;
        // The handlers are attached before Show() so that no event of this presentation is missed.
        // Both ways a presentation can end, dismissal and failure, request the replacement.
        ad.OnAdFullScreenContentClosed.Subscribe(this, [this] {
            PrintStatus("App Open ad dismissed.");
            RequestAndLoadAppOpenAd();
        });
        ad.OnAdFullScreenContentFailed.Subscribe(this, [this](const DirectAdError& error) {
            PrintStatus("App Open ad failed to present with error: " + error.GetMessage());
            RequestAndLoadAppOpenAd();
        });
        ad.OnAdFullScreenContentOpened.Subscribe(this, [this] {
            Funnel(AppsflyerEvent::af_openad_displayed);
            PrintStatus("App Open ad opened.");
        });
        ad.OnAdImpressionRecorded.Subscribe(this, [this] { PrintStatus("App Open ad recorded an impression."); });
        ad.OnAdPaid.Subscribe(this, [this](const DirectAdValue& value) {
            PrintStatus(PaidStatus("App Open ad received a paid event.", value));
        });
        // Flag and time are set before Show(), so a presentation that fails also uses up the
        // spacing interval.
        isShowingAppOpenAd = true;
        curOpenAdsTime = Time::realtimeSinceStartup();
        ad.Show();
        return;
    }
    // Nothing is shown on this call; the requested ad serves a later one.
    if (!appOpenAd) RequestAndLoadAppOpenAd();
}

void GoogleAdsManager::OnAppStateChanged(DirectAppState state) {
    // The work waits for the next engine update, and holdForegroundShows is read then, not when
    // the state change was reported.
    DirectAdSdk::RunOnNextUpdate([self = Ref<GoogleAdsManager>(this), state] {
        GoogleAdsManager* me = self.Get();
        if (!me) return;
        if (state == DirectAppState::Foreground && !me->holdForegroundShows) me->ShowAppOpenAd();
        me->PrintStatus(std::string("OnAppStateChanged: ") + DirectAppStateName(state));
    });
}

// The value is printed as the SDK gives it, in micros: 2500 appears here where PaidRecord would
// give 0.0025.
std::string GoogleAdsManager::PaidStatus(const char* what, const DirectAdValue& value) {
    return fmt::format("{0} (currency: {1}, value: {2}", what, value.CurrencyCode, value.Value);
}
