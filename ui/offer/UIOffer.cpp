/*
 * Carries an unlock offer from display to grant. Show stores the request and fills the popup; a
 * claim grants at once or after a rewarded video, then closes, and closing runs the callback.
 * claiming_ covers the wait for the video: it blocks a second claim, and since closing clears it,
 * a result that comes later is dropped.
 */
#include "ui/offer/UIOffer.h"

#include "analytics/FireEventManager.h"
#include "core/MessageBus.h"
#include "data/GameConfigManager.h"
#include "profile/UserDataService.h"
#include "ui/common/RewardedBehindCover.h"

void UIOffer::Show(const std::string& type, const std::string& id, bool claimWithAds,
                   std::function<void()> onCallback) {
    Type = type;
    Id = id;
    ClaimWithAds = claimWithAds;
    OnCallback = std::move(onCallback);
    claiming_ = false;
    Reload();
    OpenPopup();
}

void UIOffer::Reload() {
    if (GameObject* icon = AdsIcon.Get()) icon->SetActive(ClaimWithAds);
    if (Text* label = UnlockText.Get()) label->text = "CLAIM";

    const ShopDataConfig* shop = GameConfigManager::CurrentShop();
    const ShopItemData* item = nullptr;
    std::string title;
    if (Type == "ball") {
        title = "UNLOCK A NEW BALL";
        if (shop) item = shop->GetBallById(Id);
    } else if (Type == "racket") {
        title = "UNLOCK A NEW RACKET";
        if (shop) item = shop->GetRacketById(Id);
    } else if (Type == "opponent") {
        title = "UNLOCK A NEW OPPONENT";
        if (shop) item = shop->GetOpponentBuyId(Id);
    } else {
        // An unknown type leaves the title, picture and name as they were.
        return;
    }
    if (Text* t = TitleText.Get()) t->text = title;
    // An id the catalogue doesn't have keeps the current picture, while the name below is emptied.
    if (Image* image = ItemImage.Get(); image && item) image->sprite = item->Sprite;
    if (Text* name = NameText.Get()) name->text = item ? item->Name : std::string();
}

void UIOffer::OnUnlockClicked() {
    // One claim per opening: a second tap while the video loads, or while closing, does nothing.
    if (claiming_ || !isOpen()) return;
    if (!ClaimWithAds) {
        Grant();
        OnCloseClicked();
        return;
    }
    // Set before the video is requested: the callback drops its result unless a claim is pending,
    // even if it comes at once.
    claiming_ = true;
    if (Type == "ball") {
        // Sent on the tap, before the video's outcome is known; a claim without a video sends none
        // of these.
        FireEventManager::UnlockBallItem(Id);
        FireEventManager::UnlockBallOffer(Id);
    } else if (Type == "racket") {
        FireEventManager::UnlockBacketItem(Id);
        FireEventManager::UnlockBacketOffer(Id);
    }
    Ref<UIOffer> self(this);
    ShowRewardedBehindCover("offer", [self](bool rewarded, const std::string&) {
        UIOffer* offer = self.Get();
        if (!offer || !offer->claiming_) return;
        offer->claiming_ = false;
        if (rewarded) offer->Grant();
        // The offer closes with or without a reward, so the caller's flow goes on either way.
        offer->OnCloseClicked();
    });
}

void UIOffer::Grant() {
    UserDataService* profile = UserDataService::instance();
    UserData* user = UserDataService::Current();
    if (!user) return;
    if (Type == "ball") {
        // The new ball is also put to use. Selection and unlock are saved before the announcement,
        // so listeners read the new state.
        user->BallSelected = Id;
        profile->UnlockBall(Id);
        profile->Save(true);
        MessageBus::Annouce(Message(MessageBusType::UpdateBallSelected));
    } else if (Type == "racket") {
        user->CracketSelected = Id;
        profile->UnlockRacket(Id);
        profile->Save(true);
        MessageBus::Annouce(Message(MessageBusType::UpdateBacketSelected));
    } else if (Type == "opponent") {
        // An opponent is only selected and saved here, with no announcement.
        user->GameSelected = Id;
        profile->Save(true);
    }
}

void UIOffer::OnCloseClicked() {
    claiming_ = false;
    ClosePopup([this] { RunStoredCallback(OnCallback); });
}
