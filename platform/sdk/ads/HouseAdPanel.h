#pragma once
// The full-screen "house ad" the ad SDK stand-ins show for an interstitial, a rewarded video or
// an app-open ad: a promotional card for one of the game's own opponents or items over a dark
// backdrop that takes every touch, a countdown, and a close button that appears once closing is
// allowed; from then on the back key (Escape) closes it too. A rewarded ad counts down while it is watched and grants its reward only when the
// countdown completes; closing it before that forfeits the reward.
//
// While it is up, game time stands still (TimeHold::FullscreenAd), as under a real ad that takes
// the foreground; its own countdown runs on real time.
//
// The panel is its own top-level canvas, drawn above everything and kept across scene loads, so
// an app-open ad shown during loading stays up while the gameplay scene comes in. Whatever ends
// it (the close button, Close(), its object being destroyed) calls onClosed exactly once, so the
// SDK always reports the ad as hidden and nothing is left waiting behind it.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Text;
class RectTransform;
class GameObject;

enum class HouseAdKind { Interstitial, Rewarded, AppOpen };

struct HouseAdOptions {
    HouseAdKind kind = HouseAdKind::Interstitial;
    float closeAfter = 3;     // seconds before the close button appears
    float rewardAfter = 0;    // rewarded: seconds to watch for the reward
    bool grantsReward = true; // rewarded: whether watching to the end earns it
    std::function<void()> onReward;  // the countdown completed on a reward-granting ad
    std::function<void()> onClick;   // the card was tapped
    std::function<void()> onClosed;  // the ad is gone (called once)
};

class HouseAdPanel final : public Component {
public:
    static constexpr float kInterstitialCloseAfter = 3;
    static constexpr float kRewardedWatch = 5;
    // App-open ads let the player go on at once, as the real ones do.
    static constexpr float kAppOpenCloseAfter = 0;

    // Builds and shows the panel; nullptr when another house ad is already on screen.
    static HouseAdPanel* Open(HouseAdOptions options);
    // The panel on screen, or nullptr.
    static HouseAdPanel* Current();
    static const char* KindName(HouseAdKind kind);  // "interstitial", "rewarded", "app_open"

    HouseAdKind kind() const { return options_.kind; }
    float elapsed() const { return elapsed_; }
    bool closeAllowed() const { return elapsed_ >= options_.closeAfter; }
    bool rewardEarned() const { return rewarded_; }

    // As the close button does.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Refresh();
    void Finish();

    HouseAdOptions options_;
    float elapsed_ = 0;
    bool rewarded_ = false;
    bool finished_ = false;
    Ref<GameObject> closeButton_;
    Ref<Text> countdownText_;
    Ref<RectTransform> rewardFill_;
};
