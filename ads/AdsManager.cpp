/*
 * Decides whether an ad request goes to the adapter or is answered on the spot, then keeps the
 * game's state in step with the result. A request that passes the checks stores its callback in a
 * slot, stops the music and calls the adapter; the adapter's completion and its close event come
 * back separately and between them update the timers. Update must run each frame, because both
 * cooldowns are counted from frame time.
 */
#include "ads/AdsManager.h"

#include "ads/AdsMAXHelper.h"
#include "analytics/AnalyticService.h"
#include "analytics/AppsflyerEvent.h"
#include "audio/AudioController.h"
#include "data/DebugSwitches.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace {
// The music stops while an ad is up; without a controller (tests, tools) there is none to stop.
void ForceStopBgMusic() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->ForceStopBgMusic();
}
void ResumeBgMusic() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->ResumeBgMusic();
}
}  // namespace

bool AdsManager::AdsEnabled() { return DebugSwitches::IsEnableAds(); }

bool AdsManager::NetworkReachable() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

void AdsManager::Init(int adInterval, int unlockNowInternval) {
    if (isInit) return;
    isInit = true;
    TimeIntervalAds = static_cast<float>(adInterval);
    UnlockNowIntervalAds = static_cast<float>(unlockNowInternval);
    StartCount = false;
    // The boot's own seconds do not count: the first interstitial of a launch comes a whole
    // interval after the gameplay scene appears, when the boot sets StartCount again.
    CooldownIntervalAds = 0;
    adsShowing_ = false;
    AdsMAXHelper* helper = AdsMAXHelper::instance();
    if (!helper) {
        Debug::LogError("AdsManager.Init: no AdsMAXHelper in the scene; ads stay off");
        return;
    }
    helper->Init();
    helper->OnCloseInterstitialAds.Subscribe(this, [this] { OnIntertitialClosed(); });
    helper->OnCloseRewardAds.Subscribe(this, [this] { OnRewardVideoClosed(); });
    helper->OnOpenRewardAds.Subscribe(this, [this] { OnRewardVideoOpen(); });
}

// StartCount gates only the interstitial spacing; the unlock-now cooldown runs regardless. That
// one stops at the first value at or below zero: 0.01 s left minus a 0.016 s frame ends at -0.006,
// which CanUnlocknow accepts.
void AdsManager::Update() {
    if (StartCount) CooldownIntervalAds += Time::deltaTime();
    if (unlockNowCooldown_ > 0) unlockNowCooldown_ -= Time::deltaTime();
}

// Offline answers false, while switched-off ads answer true, so the caller carries on as if an ad
// had been shown. Both answer directly and leave the slot and the spacing alone.
void AdsManager::ShowInterstitialAds(const std::string&, InterstitialCallback onfinishCallback) {
    if (!NetworkReachable()) {
        if (onfinishCallback) onfinishCallback(false);
        return;
    }
    if (!AdsEnabled()) {
        if (onfinishCallback) onfinishCallback(true);
        return;
    }
    FinishIntertitialCallback = std::move(onfinishCallback);
    if (auto* a = AnalyticService::instance())
        a->LogEvent(AppsflyerEvent::af_inters_call_show, ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
    AdsMAXHelper* helper = AdsMAXHelper::instance();
    if (CooldownIntervalAds >= TimeIntervalAds && helper) {
        ForceStopBgMusic();
        adsShowing_ = true;
        // The spacing is not restarted until an ad finishes, so a second request can arrive while
        // the first still waits. If they hold serials 1 and 2, the adapter completes both, the
        // callback with 1 returns and only 2 answers.
        const unsigned serial = ++interstitialSerial_;
        helper->ShowInterstitial([self = Ref<AdsManager>(this), serial](bool success) {
            AdsManager* me = self.Get();
            // A newer request took the slot; it is answered through its own completion, once.
            if (!me || serial != me->interstitialSerial_) return;
            // An ad that never came up must not leave the game silent.
            if (!success) ResumeBgMusic();
            me->OnFinishIntertitialAds(success);
        }, this);
        return;
    }
    // Reached when it is too early or there is no adapter: with a 30 s interval, a request at 29.9
    // s gets false here and the count runs on.
    OnFinishIntertitialAds(false);
}

void AdsManager::OnFinishIntertitialAds(bool success) {
    if (success) CooldownIntervalAds = 0;
    adsShowing_ = false;
    if (FinishIntertitialCallback) FinishIntertitialCallback(success);
}

// Follows the completion of the same dismissal; after an ad that was shown, the music resumes here
// and not in the completion.
void AdsManager::OnIntertitialClosed() {
    adsShowing_ = false;
    CooldownIntervalAds = 0;
    ResumeBgMusic();
}

void AdsManager::ShowRewardVideoAds(const std::string&, RewardedCallback onfinishCallback) {
    if (!NetworkReachable()) {
        if (onfinishCallback) onfinishCallback(false, "");
        return;
    }
    // Switched-off ads grant the reward without a video, and the unlock-now cooldown is not
    // started.
    if (!AdsEnabled()) {
        if (onfinishCallback) onfinishCallback(true, "");
        return;
    }
    FinishVideoAdsRewardCallback = std::move(onfinishCallback);
    adsShowing_ = true;
    ForceStopBgMusic();
    AdsMAXHelper* helper = AdsMAXHelper::instance();
    if (!helper) {
        OnHideRewardVideoAds(false, "NotReachable");
        return;
    }
    const unsigned serial = ++rewardedSerial_;
    helper->ShowRewardedAd([self = Ref<AdsManager>(this), serial](bool ok, const std::string& error) {
        AdsManager* me = self.Get();
        if (me && serial == me->rewardedSerial_) me->OnHideRewardVideoAds(ok, error);
    }, this);
}

// Restarts the unlock-now cooldown after a failure such as "TimeOut" as well as after a reward.
// The caller's callback runs last, so it sees the updated state.
void AdsManager::OnHideRewardVideoAds(bool isSuccess, const std::string& errorTxt) {
    adsShowing_ = false;
    unlockNowCooldown_ = UnlockNowIntervalAds;
    ResumeBgMusic();
    if (FinishVideoAdsRewardCallback) FinishVideoAdsRewardCallback(isSuccess, errorTxt);
}

void AdsManager::OnRewardVideoClosed() {
    adsShowing_ = false;
    CooldownIntervalAds = 0;
    unlockNowCooldown_ = UnlockNowIntervalAds;
    ResumeBgMusic();
}

void AdsManager::OnRewardVideoOpen() { ForceStopBgMusic(); }

void AdsManager::UpdateBannerPosition(bool isBottom) {
    if (!AdsEnabled()) return;
    if (auto* helper = AdsMAXHelper::instance()) helper->UpdateBannerPosition(isBottom);
}

void AdsManager::ShowBannerAds() {
    if (!AdsEnabled()) return;
    if (auto* helper = AdsMAXHelper::instance()) helper->ToggleBannerVisibility(true);
}

// Has no AdsEnabled check, so a banner already up can still be hidden after ads are switched off.
void AdsManager::HideBannerAds() {
    if (auto* helper = AdsMAXHelper::instance()) helper->ToggleBannerVisibility(false);
}

bool AdsManager::resetCooldownAds() {
    CooldownIntervalAds = 0;
    return true;
}
