#pragma once
// Full-screen formats of the direct ad SDK stand-in. Load(unit, request, completion) answers
// exactly once, on the main loop, with an ad or an error; Show() puts the house ad on screen and
// raises opened, impression and paid, then closed when the player closes it (or failed when it
// cannot be shown). An ad shows once. After Destroy() it raises nothing more.
//
// Events are raised from tasks that hold the ad, so a handler may Destroy() it and drop the last
// reference to it safely.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/sdk/ads/DirectAdTypes.h"

enum class HouseAdKind;

class DirectFullscreenAd : public std::enable_shared_from_this<DirectFullscreenAd> {
public:
    virtual ~DirectFullscreenAd() = default;

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const DirectAdError&> OnAdFullScreenContentFailed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<const DirectAdValue&> OnAdPaid;

    bool CanShowAd() const { return !destroyed_ && !shown_; }
    void Destroy();
    bool destroyed() const { return destroyed_; }
    const std::string& adUnitId() const { return adUnitId_; }

protected:
    explicit DirectFullscreenAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    void ShowAs(HouseAdKind kind, std::function<void()> onReward);

private:
    void Raise(std::function<void(DirectFullscreenAd&)> fn);
    std::string adUnitId_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class DirectAppOpenAd final : public DirectFullscreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<DirectAppOpenAd>, const DirectAdError*)>;
    static void Load(const std::string& adUnitId, const DirectAdRequest& request, LoadCallback completion);
    void Show();
    explicit DirectAppOpenAd(std::string adUnitId) : DirectFullscreenAd(std::move(adUnitId)) {}
};

class DirectInterstitialAd final : public DirectFullscreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<DirectInterstitialAd>, const DirectAdError*)>;
    static void Load(const std::string& adUnitId, const DirectAdRequest& request, LoadCallback completion);
    void Show();
    explicit DirectInterstitialAd(std::string adUnitId) : DirectFullscreenAd(std::move(adUnitId)) {}
};

class DirectRewardedAd final : public DirectFullscreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<DirectRewardedAd>, const DirectAdError*)>;
    static void Load(const std::string& adUnitId, const DirectAdRequest& request, LoadCallback completion);
    // onReward runs when the ad was watched to the end (and the stand-in grants rewards).
    void Show(std::function<void(DirectAdReward)> onReward);
    explicit DirectRewardedAd(std::string adUnitId) : DirectFullscreenAd(std::move(adUnitId)) {}
};
