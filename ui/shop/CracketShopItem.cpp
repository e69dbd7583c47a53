/*
 * Ties one catalogue racket to a shop row and hands taps to the callback given at Init.
 */
#include "ui/shop/CracketShopItem.h"

#include "data/ProgressionMapManager.h"
#include "profile/UserDataService.h"

void CracketShopItem::Init(const ShopRacketData& data, std::function<void(CracketShopItem*)> callback) {
    // Data has to be set before ReloadData, which takes both the id and the sprite from it.
    Data = data;
    OnItemAction = std::move(callback);
    ReloadData();
}

ShopItemState CracketShopItem::State() const {
    const bool unlocked = UserDataService::Current() && UserDataService::instance()->IsRacketUnlocked(Data.Id);
    return ShopItemStateOf(Data, ProgressionMapManager::RACKET_TYPE, unlocked);
}

void CracketShopItem::ReloadData() { Draw(State(), Data.Sprite); }

void CracketShopItem::OnItemSlected() {
    if (OnItemAction) OnItemAction(this);
}
