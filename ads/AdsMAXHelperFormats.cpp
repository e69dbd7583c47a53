// The mediation adapter's formats that are set up but not started: the rewarded interstitial and
// the medium rectangle. Nothing in the game starts them; they log and reload like the others.
#include "ads/AdsMAXHelper.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/ads/MediationSdk.h"

// Subscribes before the first load. There is no callback list for this format, so the handlers log
// outcomes and keep an ad loaded without telling a requester anything.
void AdsMAXHelper::InitializeRewardedInterstitialAds() {
    auto& e = MediationSdk::RewardedInterstitial();
    // Success restarts the backoff, so the next failure waits 2 s again, and drops a retry that is
    // still pending.
    e.OnAdLoadedEvent.Subscribe(this, [this](auto&, auto&) {
        Debug::Log("Rewarded interstitial ad loaded");
        rewardedInterstitialRetryAttempt = 0;
        CancelRetry(Format::RewardedInterstitial);
    });
    // Uses the shared backoff with its own counter: the second failure in a row schedules a reload
    // after 4 s.
    e.OnAdLoadFailedEvent.Subscribe(this, [this](auto&, const MediationErrorInfo& error) {
        ++rewardedInterstitialRetryAttempt;
        Debug::Log(std::string("Rewarded interstitial ad failed to load with error code: ") +
                   MediationErrorCodeName(error.Code));
        ScheduleRetry(Format::RewardedInterstitial, rewardedInterstitialRetryAttempt);
    });
    // A display failure reloads at once, without touching the failure counter or the backoff.
    e.OnAdDisplayFailedEvent.Subscribe(this, [this](auto&, const MediationErrorInfo& error, auto&) {
        Debug::Log(std::string("Rewarded interstitial ad failed to display with error code: ") +
                   MediationErrorCodeName(error.Code));
        LoadRewardedInterstitialAd();
    });
    e.OnAdDisplayedEvent.Subscribe(this, [](auto&, auto&) { Debug::Log("Rewarded interstitial ad displayed"); });
    e.OnAdClickedEvent.Subscribe(this, [](auto&, auto&) { Debug::Log("Rewarded interstitial ad clicked"); });
    // The shown ad is used up, so the next one is requested as soon as it closes.
    e.OnAdHiddenEvent.Subscribe(this, [this](auto&, auto&) {
        Debug::Log("Rewarded interstitial ad dismissed");
        LoadRewardedInterstitialAd();
    });
    e.OnAdReceivedRewardEvent.Subscribe(
        this, [](auto&, auto&, auto&) { Debug::Log("Rewarded interstitial ad received reward"); });
    e.OnAdRevenuePaidEvent.Subscribe(this,
                                     [](auto&, auto&) { Debug::Log("Rewarded interstitial ad revenue paid"); });
    LoadRewardedInterstitialAd();
}

// Has no loading flag, unlike the other two loaders, so every call reaches the SDK.
void AdsMAXHelper::LoadRewardedInterstitialAd() {
    MediationSdk::LoadRewardedInterstitialAd(RewardedInterstitialAdUnitId());
}

// If no ad is ready the call does nothing: it neither waits nor starts a load.
void AdsMAXHelper::ShowRewardedInterstitialAd() {
    const std::string unit = RewardedInterstitialAdUnitId();
    if (MediationSdk::IsRewardedInterstitialAdReady(unit)) MediationSdk::ShowRewardedInterstitialAd(unit);
}

void AdsMAXHelper::InitializeMRecAds() {
    auto& e = MediationSdk::MRec();
    e.OnAdLoadedEvent.Subscribe(this, [](auto&, auto&) { Debug::Log("MRec ad loaded"); });
    e.OnAdLoadFailedEvent.Subscribe(this, [](auto&, const MediationErrorInfo& error) {
        Debug::Log(std::string("MRec ad failed to load with error code: ") + MediationErrorCodeName(error.Code));
    });
    e.OnAdClickedEvent.Subscribe(this, [](auto&, auto&) { Debug::Log("MRec ad clicked"); });
    e.OnAdRevenuePaidEvent.Subscribe(this, [](auto&, auto&) { Debug::Log("MRec ad revenue paid"); });
    // Creates the ad at the bottom centre but does not show it; showing is left to
    // ToggleMRecVisibility.
    MediationSdk::CreateMRec(MRecAdUnitId(), MediationBannerPosition::BottomCenter);
}

// Flips the flag first and acts on the new value, so the first call shows and the second hides.
// There is no created check as the banner has, so InitializeMRecAds must have run before.
void AdsMAXHelper::ToggleMRecVisibility() {
    isMRecShowing = !isMRecShowing;
    if (isMRecShowing) MediationSdk::ShowMRec(MRecAdUnitId());
    else MediationSdk::HideMRec(MRecAdUnitId());
}
