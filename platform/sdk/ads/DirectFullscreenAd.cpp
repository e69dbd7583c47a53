/*
 * Loads full-screen ads and shows them through HouseAdPanel, turning the panel's callbacks into
 * the ad's events. The three Load functions share LoadAd, which builds the ad object only once
 * RunLoad's timer has ended in success; the three Show functions share ShowAs, which differs by
 * kind in close delay and reward. Events and rewards pass through AdStandIn::After, so they reach
 * the caller after Show has returned and stop once the ad is destroyed.
 */
#include "platform/sdk/ads/DirectFullscreenAd.h"

#include <cmath>

#include "platform/sdk/ads/AdStandIn.h"
#include "platform/sdk/ads/DirectAdSdk.h"
#include "platform/sdk/ads/HouseAdPanel.h"

void DirectFullscreenAd::Destroy() { destroyed_ = true; }

void DirectFullscreenAd::Raise(std::function<void(DirectFullscreenAd&)> fn) {
    AdStandIn::After(0, [self = shared_from_this(), fn = std::move(fn)] {
        if (!self->destroyed_) fn(*self);
    });
}

// Both refusals are reported as events, not to the caller directly. A destroyed ad also fails the
// first test, but Raise then drops the event, so it stays silent.
void DirectFullscreenAd::ShowAs(HouseAdKind kind, std::function<void()> onReward) {
    if (!CanShowAd()) {
        Raise([](DirectFullscreenAd& ad) {
            ad.OnAdFullScreenContentFailed.Invoke({DirectAdError::AlreadyShown, "The ad has already been shown."});
        });
        return;
    }
    if (HouseAdPanel::Current()) {
        Raise([](DirectFullscreenAd& ad) {
            ad.OnAdFullScreenContentFailed.Invoke({DirectAdError::AdShowing, "Another full-screen ad is showing."});
        });
        return;
    }
    // Set only after both checks, so an ad refused because another was showing can still be shown
    // later.
    shown_ = true;
    std::weak_ptr<DirectFullscreenAd> weak = weak_from_this();
    // The panel keeps these callbacks, so they hold the ad weakly; if its owner has let it go,
    // clicks and closing raise nothing.
    auto later = [weak](std::function<void(DirectFullscreenAd&)> fn) {
        if (auto self = weak.lock()) self->Raise(std::move(fn));
    };
    HouseAdOptions options;
    options.kind = kind;
    options.closeAfter = kind == HouseAdKind::AppOpen    ? HouseAdPanel::kAppOpenCloseAfter
                         : kind == HouseAdKind::Rewarded ? 0.f
                                                         : HouseAdPanel::kInterstitialCloseAfter;
    options.rewardAfter = HouseAdPanel::kRewardedWatch;
    options.grantsReward = AdStandIn::behaviour().reward;
    options.onReward = [weak, onReward = std::move(onReward)] {
        auto self = weak.lock();
        if (!self || self->destroyed_ || !onReward) return;
        // The ad is tested again when the task runs, because it may be destroyed between earning
        // the reward and this answer.
        AdStandIn::After(0, [self, onReward] {
            if (!self->destroyed_) onReward();
        });
    };
    options.onClick = [later] { later([](DirectFullscreenAd& ad) { ad.OnAdClicked.Invoke(); }); };
    options.onClosed = [later] { later([](DirectFullscreenAd& ad) { ad.OnAdFullScreenContentClosed.Invoke(); }); };
    HouseAdPanel::Open(std::move(options));
    const auto micros = static_cast<int64_t>(std::llround(AdStandIn::behaviour().revenue * 1e6));
    // One task raises all three, which fixes their order. The amount is worked out at show time,
    // so a later change of revenue does not alter it: 0.02 dollars is reported as 20000 micros.
    Raise([micros](DirectFullscreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Invoke();
        ad.OnAdImpressionRecorded.Invoke();
        ad.OnAdPaid.Invoke({DirectAdValue::PrecisionType::Estimated, micros, "USD"});
    });
}

namespace {
// How a load that starts now ends: done(error or nullptr), once, on the main loop.
void RunLoad(const std::string& adUnitId, std::function<void(const DirectAdError*)> done) {
    // Recorded before the outcome is known, so failed loads are listed too.
    DirectAdSdk::calls().loads.push_back(adUnitId);
    const bool reachable = AdStandIn::NetworkReachable();
    const double delay = reachable ? AdStandIn::behaviour().latency : 0.0;
    AdStandIn::After(delay, [reachable, done = std::move(done)] {
        DirectAdError error;
        if (!reachable || !AdStandIn::NetworkReachable()) {
            error = {DirectAdError::NetworkError, "Network error."};
        } else if (!AdStandIn::behaviour().fill) {
            error = {DirectAdError::NoFill, "No fill."};
        } else {
            done(nullptr);
            return;
        }
        // The error lives on this stack frame, so its pointer is good only during the call; a
        // completion that needs it longer must copy it.
        done(&error);
    });
}

// make_shared is required, since ShowAs and Raise rely on the ad being owned by a shared_ptr. With
// an empty completion no ad is created at all.
template <class Ad>
void LoadAd(const std::string& adUnitId, typename Ad::LoadCallback completion) {
    RunLoad(adUnitId, [adUnitId, completion = std::move(completion)](const DirectAdError* error) {
        if (!completion) return;
        if (error) completion(nullptr, error);
        else completion(std::make_shared<Ad>(adUnitId), nullptr);
    });
}
}  // namespace

void DirectAppOpenAd::Load(const std::string& u, const DirectAdRequest&, LoadCallback completion) {
    LoadAd<DirectAppOpenAd>(u, std::move(completion));
}
void DirectAppOpenAd::Show() { ShowAs(HouseAdKind::AppOpen, nullptr); }

void DirectInterstitialAd::Load(const std::string& u, const DirectAdRequest&, LoadCallback completion) {
    LoadAd<DirectInterstitialAd>(u, std::move(completion));
}
void DirectInterstitialAd::Show() { ShowAs(HouseAdKind::Interstitial, nullptr); }

void DirectRewardedAd::Load(const std::string& u, const DirectAdRequest&, LoadCallback completion) {
    LoadAd<DirectRewardedAd>(u, std::move(completion));
}
void DirectRewardedAd::Show(std::function<void(DirectAdReward)> onReward) {
    // This wrapper is never empty, so ShowAs always sees a reward callback; the caller's own may
    // be empty and is tested here. The reward is fixed at 1 of type "reward".
    ShowAs(HouseAdKind::Rewarded, [onReward = std::move(onReward)] {
        if (onReward) onReward({"reward", 1});
    });
}
