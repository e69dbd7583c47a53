#pragma once
// One ball of the shop.
#include <functional>

#include "data/ShopBallData.h"
#include "ui/shop/UIShopItemRow.h"

class BallShopItem : public UIShopItemRow {
public:
    ShopBallData Data;
    std::function<void(BallShopItem*)> OnItemAction;

    void Init(const ShopBallData& data, std::function<void(BallShopItem*)> callback);
    // Backgrounds and image from the current profile.
    void ReloadData();
    ShopItemState State() const;
    void OnItemSlected() override;
};
