/*
 * Ties one catalogue ball to a shop row: its state is worked out afresh from the profile at each
 * call, the base row draws it, and a tap goes to the stored callback.
 */
#include "ui/shop/BallShopItem.h"

#include "data/ProgressionMapManager.h"
#include "profile/UserDataService.h"

void BallShopItem::Init(const ShopBallData& data, std::function<void(BallShopItem*)> callback) {
    Data = data;
    OnItemAction = std::move(callback);
    ReloadData();
}

ShopItemState BallShopItem::State() const {
    const bool unlocked = UserDataService::Current() && UserDataService::instance()->IsBallUnlocked(Data.Id);
    return ShopItemStateOf(Data, ProgressionMapManager::BALL_TYPE, unlocked);
}

void BallShopItem::ReloadData() { Draw(State(), Data.Sprite); }

void BallShopItem::OnItemSlected() {
    if (OnItemAction) OnItemAction(this);
}
