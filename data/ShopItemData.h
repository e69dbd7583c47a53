#pragma once
// Base of every catalogue row: a ball, a racket or an opponent.
#include <string>

#include "profile/ShopItemType.h"

enum class ShopUnlockType : int { Free = 0, VideoAds = 1, Progression = 2 };

struct ShopItemData {
    std::string Id;  // unique within its list, compared exactly
    std::string Name;
    ShopUnlockType UnlockType = ShopUnlockType::Free;
    // Art references: the sprite id of the icon or skin, and the name of an object template
    // (ball: the burst shown where a missed ball lands; racket: the model in the player's hand;
    // opponent: the court art of its skin). Text tables cannot set them; the art table does.
    std::string Sprite;
    std::string Prefab;
};
