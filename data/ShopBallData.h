#pragma once
#include <string>
#include <vector>

#include "data/ShopItemData.h"

struct ShopBallData : ShopItemData {
    std::vector<std::string> CircleSprites;  // sprite ids of the spin animation, in order
};
