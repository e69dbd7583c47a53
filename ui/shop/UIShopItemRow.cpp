/*
 * Switches a shop row's markers and backgrounds, and derives an item's state from its unlock type
 * and the profile.
 */
#include "ui/shop/UIShopItemRow.h"

#include "profile/UserDataService.h"

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void UIShopItemRow::SetSelectStatus(bool value) {
    Show(IconSelected, value);
    IsSelected = value;
}

void UIShopItemRow::SetChoseStatus(bool value) { Show(BgSelected, value); }

void UIShopItemRow::Draw(const ShopItemState& state, const std::string& sprite) {
    Show(BgOver, state.levelLocked);
    Show(BgNormal, state.levelLocked || state.owned);
    Show(BgAds, !state.levelLocked && !state.owned);
    if (Image* image = ItemImage.Get()) image->sprite = sprite;
}

ShopItemState ShopItemStateOf(const ShopItemData& item, const std::string& progressionType, bool inUnlockedList) {
    ShopItemState s;
    s.owned = item.UnlockType == ShopUnlockType::Free || inUnlockedList;
    // The two flags are independent: a progression item that is passed but not in the unlocked
    // list is neither locked nor owned, so Draw gives it the ads background.
    if (item.UnlockType == ShopUnlockType::Progression) {
        s.levelLocked = !(UserDataService::Current() &&
                          UserDataService::instance()->IsPassProgression(progressionType, item.Id));
    }
    return s;
}
