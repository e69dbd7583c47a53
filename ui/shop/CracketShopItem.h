#pragma once
// One racket of the shop.
#include <functional>

#include "data/ShopRacketData.h"
#include "ui/shop/UIShopItemRow.h"

class CracketShopItem : public UIShopItemRow {
public:
    ShopRacketData Data;
    std::function<void(CracketShopItem*)> OnItemAction;

    void Init(const ShopRacketData& data, std::function<void(CracketShopItem*)> callback);
    // Backgrounds and image from the current profile.
    void ReloadData();
    ShopItemState State() const;
    void OnItemSlected() override;
};
