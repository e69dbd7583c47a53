// The direct ad SDK's banner, interstitial, rewarded and inspector operations. Nothing in the
// game calls them; they stay for trying the SDK on a device.
#include <fmt/format.h>

#include "ads/GoogleAdsManager.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/ads/DirectAdSdk.h"
#include "platform/sdk/ads/DirectBannerView.h"
#include "platform/sdk/ads/DirectFullscreenAd.h"

namespace {
// Only the fields set here are filled; the rest keep their defaults. The format name serves as
// both placement and ad format, and a value of 1500000 becomes a revenue of 1.5.
ImpressionData PaidRecord(const char* format, const DirectAdValue& value) {
    ImpressionData data;
    data.NetworkName = "GoogleMobileAds";
    data.AdUnitIdentifier = "GoogleMobileAds";
    data.Placement = format;
    data.AdFormat = format;
    data.Revenue = static_cast<double>(value.Value) / 1e6;  // the SDK pays in micros
    return data;
}

// The next identifier of a rotating list, or empty when the list is.
std::string NextId(const std::vector<std::string>& ids, int& index) {
    if (ids.empty()) return {};
    // The index is left one past the identifier just returned, so it may equal the list size
    // between calls and is wrapped here before use. With three identifiers the calls return 0, 1,
    // 2 and then 0 again; an index left over from a longer list also restarts at 0.
    if (index >= static_cast<int>(ids.size()) || index < 0) index = 0;
    return ids[index++];
}
}  // namespace

void GoogleAdsManager::RequestBannerAd(DirectAdPosition position) {
    PrintStatus("Requesting Banner ad.");
    // Only one banner is held, so the old one is destroyed before its pointer is overwritten.
    DestroyBannerAd();
    bannerView = DirectBannerView::Create(TestBannerAdUnitId(), DirectAdSize::Banner(), position);
    DirectBannerView& view = *bannerView;
    view.OnBannerAdLoaded.Subscribe(this, [this] { PrintStatus("Banner ad loaded."); });
    view.OnBannerAdLoadFailed.Subscribe(this, [this](const DirectAdError& error) {
        PrintStatus("Banner ad failed to load with error: " + error.GetMessage());
    });
    view.OnAdFullScreenContentOpened.Subscribe(this, [this] { PrintStatus("Banner ad opening."); });
    view.OnAdFullScreenContentClosed.Subscribe(this, [this] { PrintStatus("Banner ad closed."); });
    view.OnAdPaid.Subscribe(this, [this](const DirectAdValue& value) {
        PrintStatus(PaidStatus("Banner ad received a paid event.", value));
    });
    // Loading starts after all subscriptions, so a quick result still finds its handlers.
    view.LoadAd(DirectAdRequest{});
}

void GoogleAdsManager::DestroyBannerAd() {
    // Resetting the pointer only gives up this owner's share; Destroy() is what tells the SDK
    // object to end. With no banner held the method does nothing.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void GoogleAdsManager::RequestAndLoadInterstitialAd() {
    PrintStatus("Requesting Interstitial ad.");
    // An empty list returns before anything is destroyed, so an ad already held stays.
    if (InterstitialIds.empty()) return;
    // Every request takes the next identifier, including those made after a close or a failed
    // show, so the list rotates over the session.
    const std::string unit = NextId(InterstitialIds, interstitalIdIndex);
    DestroyInterstitialAd();
    DirectInterstitialAd::Load(unit, DirectAdRequest{}, [self = Ref<GoogleAdsManager>(this)](
                                                            std::shared_ptr<DirectInterstitialAd> ad,
                                                            const DirectAdError* error) {
        GoogleAdsManager* me = self.Get();
        if (!me) return;
        // A failed load is only logged. No retry is started, and the slot emptied before the
        // request stays empty until another request succeeds.
        if (!ad || error) {
            Debug::LogError("interstitial ad failed to load an ad with error : " +
                            (error ? error->GetMessage() : std::string()));
            return;
        }
        me->interstitialAd = ad;
        // The handlers capture me and not ad: a shared pointer to the ad stored in its own events
        // would keep it alive forever.
        ad->OnAdFullScreenContentOpened.Subscribe(me, [me] {
            me->PrintStatus("Interstitial ad opening.");
            me->OnInterstitalAdOpeningEvent.Invoke();
        });
        ad->OnAdFullScreenContentClosed.Subscribe(me, [me] {
            me->PrintStatus("Interstitial ad closed.");
            // Listeners run before the replacement is requested, so during this event
            // interstitialAd is still the ad that just closed. The request then destroys it and
            // empties the slot.
            me->OnInterstitalAdClosedEvent.Invoke();
            me->RequestAndLoadInterstitialAd();
        });
        ad->OnAdImpressionRecorded.Subscribe(me, [me] { me->PrintStatus("Interstitial ad recorded an impression."); });
        // A failed show is not repeated; listeners are told and a fresh ad is requested under the
        // next identifier.
        ad->OnAdFullScreenContentFailed.Subscribe(me, [me](const DirectAdError&) {
            me->PrintStatus("Interstitial ad failed to show.");
            me->OnInterstitalAdFailedToShowEvent.Invoke();
            me->RequestAndLoadInterstitialAd();
        });
        ad->OnAdPaid.Subscribe(me, [me](const DirectAdValue& value) {
            me->PrintStatus(PaidStatus("Interstitial ad received a paid event.", value));
            // Listeners get the revenue converted from micros, while the status line above prints
            // the raw value.
            me->OnInterstitalUserPaidRewardEvent.Invoke(PaidRecord("Interstitial", value));
        });
    });
}

void GoogleAdsManager::ShowInterstitialAd() {
    // When no ad is ready this only reports it; no load is started from here.
    if (IsInterstitialAdReady()) interstitialAd->Show();
    else PrintStatus("Interstitial ad is not ready yet.");
}

void GoogleAdsManager::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

// Holding an ad is not enough, since an ad that was already presented stays in the slot until the
// next request; the SDK object has the last word.
bool GoogleAdsManager::IsInterstitialAdReady() const { return interstitialAd && interstitialAd->CanShowAd(); }

// Follows the same cycle as the interstitial, with its own list and index, so the two rotations do
// not affect each other.
void GoogleAdsManager::RequestAndLoadRewardedAd() {
    PrintStatus("Requesting Rewarded ad.");
    if (RewardIds.empty()) return;
    const std::string unit = NextId(RewardIds, rewardIdIndex);
    // Dropped before loading, so IsRewardedAdReady() is false until the new ad arrives.
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    DirectRewardedAd::Load(unit, DirectAdRequest{}, [self = Ref<GoogleAdsManager>(this)](
                                                        std::shared_ptr<DirectRewardedAd> ad,
                                                        const DirectAdError* error) {
        GoogleAdsManager* me = self.Get();
        if (!me) return;
        if (!ad || error) {
            Debug::LogError("Rewarded ad failed to load an ad with error : " +
                            (error ? error->GetMessage() : std::string()));
            return;
        }
        me->rewardedAd = ad;
        ad->OnAdFullScreenContentOpened.Subscribe(me, [me] {
            me->PrintStatus("Reward ad opening.");
            me->OnRewardAdOpeningEvent.Invoke();
        });
        // This error is the reference passed by the failed show; it hides the load callback's
        // pointer of the same name, which must not be used after that callback returns.
        ad->OnAdFullScreenContentFailed.Subscribe(me, [me](const DirectAdError& error) {
            me->PrintStatus("Reward ad failed to show with error: " + error.GetMessage());
            me->OnRewardAdFailedToShowEvent.Invoke();
            me->RequestAndLoadRewardedAd();
        });
        ad->OnAdFullScreenContentClosed.Subscribe(me, [me] {
            me->PrintStatus("Reward ad closed.");
            // As with the interstitial, listeners are called before the closed ad is replaced.
            me->OnRewardAdClosedEvent.Invoke();
            me->RequestAndLoadRewardedAd();
        });
        ad->OnAdImpressionRecorded.Subscribe(me, [me] { me->PrintStatus("Reward ad recorded an impression."); });
        ad->OnAdPaid.Subscribe(me, [me](const DirectAdValue& value) {
            me->PrintStatus(PaidStatus("Rewarded ad received a paid event.", value));
            me->OnRewardUserPaidRewardEvent.Invoke(PaidRecord("Reward", value));
        });
    });
}

void GoogleAdsManager::ShowRewardedAd() {
    if (!IsRewardedAdReady()) {
        PrintStatus("Rewarded ad is not ready yet.");
        return;
    }
    // The callback captures nothing, so it does not depend on the manager still existing. It only
    // logs the reward; no event is raised from it.
    rewardedAd->Show([](DirectAdReward reward) {
        Debug::Log(fmt::format("ShowRewardedAd:: {0} : {1}", reward.Type, reward.Amount));
    });
}

bool GoogleAdsManager::IsRewardedAdReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

void GoogleAdsManager::OpenAdInspector() {
    PrintStatus("Open ad Inspector.");
    DirectAdSdk::OpenAdInspector([self = Ref<GoogleAdsManager>(this)](const DirectAdError* error) {
        GoogleAdsManager* me = self.Get();
        if (!me) return;
        // A null error is the SDK's sign that all went well.
        if (error) me->PrintStatus("ad Inspector failed to open with error: " + error->GetMessage());
        else me->PrintStatus("Ad Inspector opened successfully.");
    });
}
