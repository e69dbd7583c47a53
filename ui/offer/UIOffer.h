#pragma once
// The unlock offer the end-of-game progression opens when a step is reached: one ball, racket
// or opponent, shown with its catalogue name under its picture, claimed at once or for a rewarded
// video. Closing (after a claim too) calls back.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/common/UIPopup.h"

class UIOffer final : public UIPopup {
public:
    Ref<Text> TitleText;
    Ref<Image> ItemImage;
    Ref<Text> NameText;  // the item's catalogue name
    Ref<Text> UnlockText;
    Ref<GameObject> AdsIcon;

    std::string Id;
    std::string Type;  // "ball", "racket" or "opponent"
    bool ClaimWithAds = false;
    std::function<void()> OnCallback;

    void Show(const std::string& type, const std::string& id, bool claimWithAds, std::function<void()> onCallback);
    void OnUnlockClicked();
    void OnCloseClicked();
    void Reload();

    // A claim is waiting for its video.
    bool isClaiming() const { return claiming_; }

private:
    void Grant();
    bool claiming_ = false;
};
