/*
 * Turns the SDK's asynchronous events into answers to ad requests. Once the SDK reports itself up,
 * interstitials, rewarded videos and the banner subscribe their handlers and begin loading. A show
 * request puts its completion on the format's list, then a coroutine shows a ready ad, gives up
 * when offline, or polls until a time limit; after a show, the event handlers complete the list.
 * Loading flags, on-screen flags and coroutine handles are the state these paths share. Failed
 * loads go through a delayed retry that a successful load cancels.
 */
#include "ads/AdsMAXHelper.h"

#include <algorithm>

#include "analytics/AnalyticService.h"
#include "analytics/AppsflyerEvent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/MediationSdk.h"

namespace {
void Funnel(const char* name) {
    if (auto* a = AnalyticService::instance()) a->LogEvent(name, ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
}
void Report(void (AnalyticService::*event)()) {
    if (auto* a = AnalyticService::instance()) (a->*event)();
}
bool Reachable() { return Application::internetReachability() != NetworkReachability::NotReachable; }
std::string CodeText(const MediationErrorInfo& e) { return MediationErrorCodeName(e.Code); }
}  // namespace

std::string AdsMAXHelper::MaxSdkKey() { return Settings::GetString("max_sdk_key"); }
std::string AdsMAXHelper::InterstitialAdUnitId() { return Settings::GetString("ad_interstitial_unit_id"); }
std::string AdsMAXHelper::RewardedAdUnitId() { return Settings::GetString("ad_rewarded_unit_id"); }
std::string AdsMAXHelper::BannerAdUnitId() { return Settings::GetString("ad_banner_unit_id"); }
std::string AdsMAXHelper::RewardedInterstitialAdUnitId() {
    return Settings::GetString("ad_rewarded_interstitial_unit_id");
}
std::string AdsMAXHelper::MRecAdUnitId() { return Settings::GetString("ad_mrec_unit_id"); }

// Doubles with each failure in a row, then levels off: 1 gives 1 << 1 = 2 s, 3 gives 8 s, 6 gives
// 64 s, and 9 is clamped to 6, again 64 s. The clamp also keeps the shift defined, which a
// negative or very large count would not.
float AdsMAXHelper::RetryDelay(int attempts) {
    return static_cast<float>(1 << std::clamp(attempts, 0, 6));
}

// Subscribes before InitializeSdk so the initialized event cannot be missed, and sets the user id
// and key first so they are in place when initialization starts. A repeated call returns at once
// and does not subscribe the handler a second time.
void AdsMAXHelper::Init() {
    if (IsInit) return;
    MediationSdk::OnSdkInitializedEvent().Subscribe(
        this, [this](const MediationSdkConfiguration& config) { OnSdkInitialized(config); });
    if (auto* a = AnalyticService::instance()) MediationSdk::SetUserId(a->GetAppsFlyerId());
    MediationSdk::SetSdkKey(MaxSdkKey());
    MediationSdk::InitializeSdk();
    IsInit = true;
}

void AdsMAXHelper::OnSdkInitialized(const MediationSdkConfiguration&) {
    Debug::Log("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

// ---- interstitial ----

void AdsMAXHelper::InitializeInterstitialAds() {
    auto& e = MediationSdk::Interstitial();
    e.OnAdLoadedEvent.Subscribe(this, [this](auto& u, auto& i) { OnInterstitialLoadedEvent(u, i); });
    e.OnAdLoadFailedEvent.Subscribe(this, [this](auto& u, auto& err) { OnInterstitialFailedEvent(u, err); });
    e.OnAdDisplayFailedEvent.Subscribe(
        this, [this](auto& u, auto& err, auto& i) { InterstitialFailedToDisplayEvent(u, err, i); });
    e.OnAdHiddenEvent.Subscribe(this, [this](auto& u, auto& i) { OnInterstitialDismissedEvent(u, i); });
    e.OnAdRevenuePaidEvent.Subscribe(this, [this](auto& u, auto& i) { OnInterstitialRevenuePaidEvent(u, i); });
    e.OnAdClickedEvent.Subscribe(this, [this](auto& u, auto& i) { OnInterstitialClickedEvent(u, i); });
    e.OnAdDisplayedEvent.Subscribe(this, [this](auto& u, auto& i) { OnInterstitialDisplayedEvent(u, i); });
    LoadInterstitial();
}

// Asks for one ad unless a load is already marked as running. The mark is cleared by the loaded
// and failed handlers and by a give-up; if a load ended without clearing it, later calls, retries
// included, would do nothing.
void AdsMAXHelper::LoadInterstitial() {
    if (isInterstitalLoading) return;
    isInterstitalLoading = true;
    MediationSdk::LoadInterstitial(InterstitialAdUnitId());
}

bool AdsMAXHelper::interstitialBusy() const {
    return interstitialOnScreen_ || Coroutines::IsRunning(interstitialWait_);
}

void AdsMAXHelper::ShowInterstitial(InterstitialCallback FinishInterstitialAds, const Object* owner) {
    Funnel(AppsflyerEvent::af_inters_passed_capping_time);
    // Read before anything is started, since starting the wait makes the format busy and this
    // request would then seem to join itself.
    const bool joining = interstitialBusy();
    // Added before the coroutine starts, because the wait can complete the list before its first
    // suspension, as it does when offline, and would then miss this callback.
    OnFinishInterstitialAds.Subscribe(owner, std::move(FinishInterstitialAds));
    if (joining) return;  // completed with the request already under way
    if (IsInterstitialGoogleMobileAds) {
        // The direct SDK has no interstitial for this path: the request ends unshown.
        GiveUpInterstitial();
        return;
    }
    interstitialWait_ = StartCoroutine(InterstitialWait());
}

Coroutine AdsMAXHelper::InterstitialWait() {
    const std::string unit = InterstitialAdUnitId();
    Report(&AnalyticService::OnFullAds_Ready);
    if (MediationSdk::IsInterstitialReady(unit)) {
        ShowReadyInterstitial();
        co_return;
    }
    Report(&AnalyticService::OnFullAds_NotReady);
    if (!Reachable()) {
        GiveUpInterstitial();
        co_return;
    }
    // Does nothing if a load is already marked as running; the loop then waits for that one. If a
    // failed load is sitting out its retry delay, this starts a new one right away.
    LoadInterstitial();
    float elapsed = 0;
    for (;;) {
        if (MediationSdk::IsInterstitialReady(unit)) {
            ShowReadyInterstitial();
            co_return;
        }
        co_await NextFrame();
        elapsed += Time::deltaTime();
        // The comparison is strict and readiness is tested before each frame's wait: with 0.5 s
        // frames, an elapsed 2.0 still leaves one more test, and 2.5 ends the request.
        if (elapsed > kInterstitialWait) {
            Report(&AnalyticService::OnFullAds_Timeout);
            GiveUpInterstitial();
            co_return;
        }
    }
}

void AdsMAXHelper::ShowReadyInterstitial() {
    Funnel(AppsflyerEvent::af_inters_available);
    // Set before the SDK call so that a display failure reported during that call can clear it.
    // Set afterwards, the flag would stay true and later requests would join a show that has
    // already ended.
    interstitialOnScreen_ = true;
    MediationSdk::ShowInterstitial(InterstitialAdUnitId());
}

// Stops no load: one still running may finish later and leave an ad ready for the next request.
// Clearing the flag lets that next request ask the SDK again instead of depending on the old load.
void AdsMAXHelper::GiveUpInterstitial() {
    isInterstitalLoading = false;
    OnFinishInterstitialAds.InvokeOnce(false);
}

void AdsMAXHelper::OnInterstitialLoadedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Interstitial loaded");
    interstitialRetryAttempt = 0;
    isInterstitalLoading = false;
    CancelRetry(Format::Interstitial);
}

// Does not answer waiting requests: they go on polling and may still get an ad from a reload, or
// end at the time limit. The flag must be cleared before the retry runs, or LoadInterstitial would
// return without loading.
void AdsMAXHelper::OnInterstitialFailedEvent(const std::string&, const MediationErrorInfo& error) {
    isInterstitalLoading = false;
    ++interstitialRetryAttempt;
    Report(&AnalyticService::OnFullAds_Load_Failed);
    Debug::Log("Interstitial failed to load with error code: " + CodeText(error));
    ScheduleRetry(Format::Interstitial, interstitialRetryAttempt);
}

void AdsMAXHelper::InterstitialFailedToDisplayEvent(const std::string&, const MediationErrorInfo& error,
                                                    const MediationAdInfo&) {
    Debug::Log("Interstitial failed to display with error code: " + CodeText(error));
    // Cleared before the completions run, so that a callback asking for another ad does not find
    // this ended show and join it.
    interstitialOnScreen_ = false;
    Report(&AnalyticService::OnFullAds_Failed);
    LoadInterstitial();
    OnFinishInterstitialAds.InvokeOnce(false);
}

void AdsMAXHelper::OnInterstitialDisplayedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Interstitial Displayed");
    Report(&AnalyticService::OnFullAds_Show);
    Funnel(AppsflyerEvent::af_inters_displayed);
}

// Completes the requests before raising the close event. In AdsManager the completion restarts the
// spacing and calls the game back, and the close event resumes the music. A display failure raises
// no close event, so there the completion resumes it.
void AdsMAXHelper::OnInterstitialDismissedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Interstitial dismissed");
    interstitialOnScreen_ = false;
    OnFinishInterstitialAds.InvokeOnce(true);
    OnCloseInterstitialAds.Invoke();
    Report(&AnalyticService::OnFullAds_Finish);
    LoadInterstitial();
}

void AdsMAXHelper::OnInterstitialClickedEvent(const std::string&, const MediationAdInfo&) {
    Report(&AnalyticService::OnFullAds_Click);
}

void AdsMAXHelper::OnInterstitialRevenuePaidEvent(const std::string&, const MediationAdInfo& info) {
    Debug::Log("Interstitial revenue paid");
    SendRevenue(info, "interstitial", "Applovin");
}

// ---- rewarded ----

void AdsMAXHelper::InitializeRewardedAds() {
    auto& e = MediationSdk::Rewarded();
    e.OnAdLoadedEvent.Subscribe(this, [this](auto& u, auto& i) { OnRewardedAdLoadedEvent(u, i); });
    e.OnAdLoadFailedEvent.Subscribe(this, [this](auto& u, auto& err) { OnRewardedAdFailedEvent(u, err); });
    e.OnAdDisplayFailedEvent.Subscribe(
        this, [this](auto& u, auto& err, auto& i) { OnRewardedAdFailedToDisplayEvent(u, err, i); });
    e.OnAdDisplayedEvent.Subscribe(this, [this](auto& u, auto& i) { OnRewardedAdDisplayedEvent(u, i); });
    e.OnAdClickedEvent.Subscribe(this, [this](auto& u, auto& i) { OnRewardedAdClickedEvent(u, i); });
    e.OnAdHiddenEvent.Subscribe(this, [this](auto& u, auto& i) { OnRewardedAdDismissedEvent(u, i); });
    e.OnAdReceivedRewardEvent.Subscribe(
        this, [this](auto& u, auto& r, auto& i) { OnRewardedAdReceivedRewardEvent(u, r, i); });
    e.OnAdRevenuePaidEvent.Subscribe(this, [this](auto& u, auto& i) { OnRewardedAdRevenuePaidEvent(u, i); });
    LoadRewardedAd();
}

void AdsMAXHelper::LoadRewardedAd() {
    if (isRewardLoading) return;
    isRewardLoading = true;
    Debug::Log("Rewarded ad loaded call");
    MediationSdk::LoadRewardedAd(RewardedAdUnitId());
}

bool AdsMAXHelper::rewardedBusy() const { return rewardedOnScreen_ || Coroutines::IsRunning(rewardedWait_); }

void AdsMAXHelper::ShowRewardedAd(RewardedCallback FinishRewardedAds, const Object* owner) {
    Funnel(AppsflyerEvent::af_rewarded_call_show);
    const bool joining = rewardedBusy();
    OnFinishRewardedAds.Subscribe(owner, std::move(FinishRewardedAds));
    if (joining) return;
    if (IsRewardGoogleMobileAds) {
        GiveUpRewarded("DisplayFailed");
        return;
    }
    rewardedWait_ = StartCoroutine(RewardedWait());
}

// Same course as InterstitialWait, except that a give-up carries its reason. OnVideoAds_Ready is
// sent by ShowReadyRewarded, so it marks a video about to be shown, at once or after a wait.
Coroutine AdsMAXHelper::RewardedWait() {
    const std::string unit = RewardedAdUnitId();
    if (MediationSdk::IsRewardedAdReady(unit)) {
        ShowReadyRewarded();
        co_return;
    }
    Report(&AnalyticService::OnVideoAds_NotReady);
    if (!Reachable()) {
        GiveUpRewarded("NotReachable");
        co_return;
    }
    LoadRewardedAd();
    float elapsed = 0;
    for (;;) {
        if (MediationSdk::IsRewardedAdReady(unit)) {
            ShowReadyRewarded();
            co_return;
        }
        co_await NextFrame();
        elapsed += Time::deltaTime();
        if (elapsed > kRewardedWait) {
            Report(&AnalyticService::OnVideoAds_Timeout);
            GiveUpRewarded("TimeOut");
            co_return;
        }
    }
}

void AdsMAXHelper::ShowReadyRewarded() {
    Funnel(AppsflyerEvent::af_rewarded_available);
    Report(&AnalyticService::OnVideoAds_Ready);
    rewardedOnScreen_ = true;
    MediationSdk::ShowRewardedAd(RewardedAdUnitId());
}

// Raises the close event before the completions, so AdsManager has resumed the music by the time
// its completion calls the game. The close event also restarts the interstitial spacing, so a
// video that never came still delays the next interstitial.
void AdsMAXHelper::GiveUpRewarded(const std::string& reason) {
    isRewardLoading = false;
    OnCloseRewardAds.Invoke();
    OnFinishRewardedAds.InvokeOnce(false, reason);
}

void AdsMAXHelper::OnRewardedAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Rewarded ad loaded");
    isRewardLoading = false;
    rewardedRetryAttempt = 0;
    CancelRetry(Format::Rewarded);
}

void AdsMAXHelper::OnRewardedAdFailedEvent(const std::string&, const MediationErrorInfo& error) {
    isRewardLoading = false;
    ++rewardedRetryAttempt;
    Report(&AnalyticService::OnVideoAds_Load_Failed);
    Debug::Log("Rewarded ad failed to load with error code: " + CodeText(error));
    ScheduleRetry(Format::Rewarded, rewardedRetryAttempt);
}

void AdsMAXHelper::OnRewardedAdFailedToDisplayEvent(const std::string&, const MediationErrorInfo& error,
                                                    const MediationAdInfo&) {
    Debug::Log("Rewarded ad failed to display with error code: " + CodeText(error));
    // Unlike a dismissal or a give-up, this path raises no close event, so AdsManager's
    // interstitial spacing keeps its count.
    rewardedOnScreen_ = false;
    Report(&AnalyticService::OnVideoAds_Failed);
    LoadRewardedAd();
    // A waiting screen learns the outcome, and the next request starts a fresh list.
    OnFinishRewardedAds.InvokeOnce(false, "DisplayFailed");
}

void AdsMAXHelper::OnRewardedAdDisplayedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Rewarded ad displayed");
    Funnel(AppsflyerEvent::af_rewarded_ad_displayed);
    Report(&AnalyticService::OnVideoAds_Show);
}

void AdsMAXHelper::OnRewardedAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Rewarded ad clicked");
    Report(&AnalyticService::OnVideoAds_Click);
}

// Answers the requests while the video is still up. rewardedOnScreen_ stays set until the hidden
// event, so a second video is not started over this one.
void AdsMAXHelper::OnRewardedAdReceivedRewardEvent(const std::string&, const MediationReward&,
                                                   const MediationAdInfo&) {
    Debug::Log("Rewarded ad received reward");
    Funnel(AppsflyerEvent::af_rewarded_ad_completed);
    Report(&AnalyticService::OnVideoAds_Finish);
    OnFinishRewardedAds.InvokeOnce(true, "");
}

// Runs for a closed video whether or not it was rewarded. If the reward came first, those requests
// were already completed with (true, "") and the last call does not reach them; if not, they get
// (false, "Closed").
void AdsMAXHelper::OnRewardedAdDismissedEvent(const std::string&, const MediationAdInfo&) {
    Debug::Log("Rewarded ad dismissed");
    rewardedOnScreen_ = false;
    LoadRewardedAd();
    OnCloseRewardAds.Invoke();
    // Closed before the reward: the request ends without it (after the close event, as a give-up does).
    OnFinishRewardedAds.InvokeOnce(false, "Closed");
}

void AdsMAXHelper::OnRewardedAdRevenuePaidEvent(const std::string&, const MediationAdInfo& info) {
    Debug::Log("Rewarded ad revenue paid");
    SendRevenue(info, "video_reward", "Applovin");
}

// ---- banner ----

void AdsMAXHelper::InitializeBannerAds() {
    auto& e = MediationSdk::Banner();
    e.OnAdLoadedEvent.Subscribe(this, [this](auto& u, auto& i) { OnBannerAdLoadedEvent(u, i); });
    e.OnAdLoadFailedEvent.Subscribe(this, [this](auto& u, auto& err) { OnBannerAdFailedEvent(u, err); });
    e.OnAdClickedEvent.Subscribe(this, [this](auto& u, auto& i) { OnBannerAdClickedEvent(u, i); });
    e.OnAdRevenuePaidEvent.Subscribe(this, [this](auto& u, auto& i) { OnBannerAdRevenuePaidEvent(u, i); });
    const std::string unit = BannerAdUnitId();
    MediationSdk::CreateBanner(unit, MediationBannerPosition::BottomCenter);
    MediationSdk::SetBannerWidth(unit, MediationSdk::IsTablet() ? 728.f : 320.f);
    MediationSdk::SetBannerBackgroundColor(unit, Color::clear());
    // Before this point the two banner methods only record what was asked; from here on they call
    // the SDK. The recorded position is applied before the banner is shown, so it does not appear
    // at the bottom first.
    bannerCreated_ = true;
    // A request that came before the SDK was up takes effect now.
    if (!bannerAtBottom_) MediationSdk::UpdateBannerPosition(unit, MediationBannerPosition::TopCenter);
    if (isBannerShowing) MediationSdk::ShowBanner(unit);
}

void AdsMAXHelper::ToggleBannerVisibility(bool isShow) {
    // isBannerShowing holds the wanted state, not what is on screen. A true that comes before the
    // banner exists sets it without an SDK call, a repeated true ends here, and
    // InitializeBannerAds shows the banner later.
    if (isShow == isBannerShowing) return;
    isBannerShowing = isShow;
    if (!bannerCreated_) return;
    if (isShow) MediationSdk::ShowBanner(BannerAdUnitId());
    else MediationSdk::HideBanner(BannerAdUnitId());
}

void AdsMAXHelper::UpdateBannerPosition(bool isBottom) {
    Debug::LogError(std::string("UpdateBannerPosition:: ") + (isBottom ? "True" : "False"));
    bannerAtBottom_ = isBottom;
    if (bannerCreated_) {
        MediationSdk::UpdateBannerPosition(BannerAdUnitId(), isBottom ? MediationBannerPosition::BottomCenter
                                                                      : MediationBannerPosition::TopCenter);
    }
    // Choosing a position also shows the banner, even one that was hidden before.
    ToggleBannerVisibility(true);
}

void AdsMAXHelper::OnBannerAdLoadedEvent(const std::string&, const MediationAdInfo&) { Debug::Log("Banner ad loaded"); }

void AdsMAXHelper::OnBannerAdFailedEvent(const std::string&, const MediationErrorInfo& error) {
    Debug::Log("Banner ad failed to load with error code: " + CodeText(error));
}

void AdsMAXHelper::OnBannerAdClickedEvent(const std::string&, const MediationAdInfo&) { Debug::Log("Banner ad clicked"); }

void AdsMAXHelper::OnBannerAdRevenuePaidEvent(const std::string&, const MediationAdInfo& info) {
    Debug::Log("Banner ad revenue paid");
    SendRevenue(info, "banner", "Max");
}

void AdsMAXHelper::SendRevenue(const MediationAdInfo& info, const char* adFormat, const char* adPlatform) {
    ImpressionData data;
    data.Revenue = info.Revenue;
    data.NetworkName = info.NetworkName;
    data.AdUnitIdentifier = info.AdUnitIdentifier;
    data.Placement = info.Placement;
    data.CountryCode = MediationSdk::GetSdkConfiguration().CountryCode;
    data.AdFormat = adFormat;
    data.AdPlatform = adPlatform;
    if (auto* a = AnalyticService::instance()) a->SendEvent(data);
}

// ---- retries ----

Coroutine AdsMAXHelper::Retry(Format format, float delay) {
    co_await WaitForSecondsRealtime(delay);
    switch (format) {
        case Format::Interstitial: LoadInterstitial(); break;
        case Format::Rewarded: LoadRewardedAd(); break;
        case Format::RewardedInterstitial: LoadRewardedInterstitialAd(); break;
    }
}

void AdsMAXHelper::ScheduleRetry(Format format, int attempts) {
    // One pending reload per format: a newer failure's schedule replaces an older one.
    CancelRetry(format);
    // The value of Format is the index into retries_, so a new format needs a further slot in that
    // array.
    retries_[static_cast<int>(format)] = StartCoroutine(Retry(format, RetryDelay(attempts)));
}

void AdsMAXHelper::CancelRetry(Format format) {
    CoroutineHandle& h = retries_[static_cast<int>(format)];
    if (h) StopCoroutine(h);
    h = {};
}
