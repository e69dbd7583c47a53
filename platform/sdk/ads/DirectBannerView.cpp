/*
 * Drives one banner strip from three flags: loaded, hidden and destroyed. LoadAd waits on an
 * AdStandIn timer and then raises its outcome; Show, Hide and a successful load all end in
 * Refresh, which creates the strip when needed and sets its edge and visibility. Timers and the
 * strip's tap handler find the banner through weak pointers, so it must be owned by a shared_ptr,
 * as Create arranges.
 */
#include "platform/sdk/ads/DirectBannerView.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/sdk/ads/AdStandIn.h"
#include "platform/sdk/ads/DirectAdSdk.h"
#include "platform/sdk/ads/HouseAdBanner.h"

std::shared_ptr<DirectBannerView> DirectBannerView::Create(const std::string& adUnitId, DirectAdSize size,
                                                           DirectAdPosition position) {
    return std::make_shared<DirectBannerView>(adUnitId, size, position);
}

DirectBannerView::DirectBannerView(std::string adUnitId, DirectAdSize size, DirectAdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// Covers a banner dropped without Destroy(): the strip is a scene object kept across scene loads
// and would otherwise stay behind.
DirectBannerView::~DirectBannerView() {
    if (HouseAdBanner* b = view_.Get()) Object::Destroy(b->gameObject());
}

// The queued task holds a strong reference, so the banner outlives its handlers even if one drops
// the last outside reference. Whether it is destroyed is checked when the task runs, not when it
// is queued.
void DirectBannerView::Raise(std::function<void(DirectBannerView&)> fn) {
    AdStandIn::After(0, [self = shared_from_this(), fn = std::move(fn)] {
        if (!self->destroyed_) fn(*self);
    });
}

void DirectBannerView::LoadAd(const DirectAdRequest&) {
    if (destroyed_) return;
    DirectAdSdk::calls().loads.push_back(adUnitId_);
    const bool reachable = AdStandIn::NetworkReachable();
    // Weak, so a pending load does not keep alive a banner its owner has dropped; the load then
    // ends without an event.
    std::weak_ptr<DirectBannerView> weak = weak_from_this();
    AdStandIn::After(reachable ? AdStandIn::behaviour().latency : 0.0, [weak, reachable] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        // The network must be there at both ends of the wait. Without it at the start the load
        // fails with no latency, even if the connection returns meanwhile. A failure leaves
        // loaded_ alone, so an earlier successful load stays on screen.
        if (!reachable || !AdStandIn::NetworkReachable()) {
            self->OnBannerAdLoadFailed.Invoke({DirectAdError::NetworkError, "Network error."});
        } else if (!AdStandIn::behaviour().fill) {
            self->OnBannerAdLoadFailed.Invoke({DirectAdError::NoFill, "No fill."});
        } else {
            self->loaded_ = true;
            self->Refresh();
            self->OnBannerAdLoaded.Invoke();
            self->OnAdImpressionRecorded.Invoke();
            // Dollars to whole micros: 0.02 becomes 20000. Rounding keeps a product just under a
            // whole number from losing a micro.
            const auto micros = static_cast<int64_t>(std::llround(AdStandIn::behaviour().revenue * 1e6));
            self->OnAdPaid.Invoke({DirectAdValue::PrecisionType::Estimated, micros, "USD"});
        }
    });
}

void DirectBannerView::Show() {
    hidden_ = false;
    Refresh();
}

void DirectBannerView::Hide() {
    hidden_ = true;
    Refresh();
}

void DirectBannerView::Destroy() {
    destroyed_ = true;
    if (HouseAdBanner* b = view_.Get()) Object::Destroy(b->gameObject());
    view_.Reset();
}

void DirectBannerView::Refresh() {
    if (destroyed_) return;
    if (!view_) {
        HouseAdBanner* b = HouseAdBanner::Create("TestBanner", {static_cast<float>(size_.width),
                                                                static_cast<float>(size_.height)});
        std::weak_ptr<DirectBannerView> weak = weak_from_this();
        // A strong capture here would keep the banner alive through its own strip, and the
        // destructor would never run.
        b->onClick = [weak] {
            if (auto self = weak.lock()) {
                self->Raise([](DirectBannerView& v) {
                    v.OnAdClicked.Invoke();
                    v.OnAdFullScreenContentOpened.Invoke();
                    v.OnAdFullScreenContentClosed.Invoke();
                });
            }
        };
        view_ = Ref<HouseAdBanner>(b);
    }
    HouseAdBanner* b = view_.Get();
    // Only the vertical edge matters to the strip; the remaining positions, Center included, put
    // it at the top.
    const bool bottom = position_ == DirectAdPosition::Bottom || position_ == DirectAdPosition::BottomLeft ||
                        position_ == DirectAdPosition::BottomRight;
    b->SetBottom(bottom);
    b->SetVisible(loaded_ && !hidden_);
}
