#pragma once
// Banner of the direct ad SDK stand-in: created at a position, loaded with LoadAd, shown as soon
// as it has loaded (a strip named "TestBanner"). A tap raises clicked, then opening and closed (the
// landing page comes and goes). Destroy() removes the strip; nothing is raised after it.
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/sdk/ads/DirectAdTypes.h"

class HouseAdBanner;

class DirectBannerView : public std::enable_shared_from_this<DirectBannerView> {
public:
    static std::shared_ptr<DirectBannerView> Create(const std::string& adUnitId, DirectAdSize size,
                                                    DirectAdPosition position);
    ~DirectBannerView();

    Event<> OnBannerAdLoaded;
    Event<const DirectAdError&> OnBannerAdLoadFailed;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<> OnAdClicked;
    Event<> OnAdImpressionRecorded;
    Event<const DirectAdValue&> OnAdPaid;

    void LoadAd(const DirectAdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool destroyed() const { return destroyed_; }
    bool loaded() const { return loaded_; }

    DirectBannerView(std::string adUnitId, DirectAdSize size, DirectAdPosition position);

private:
    void Raise(std::function<void(DirectBannerView&)> fn);
    void Refresh();

    std::string adUnitId_;
    DirectAdSize size_;
    DirectAdPosition position_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    Ref<HouseAdBanner> view_;
};
