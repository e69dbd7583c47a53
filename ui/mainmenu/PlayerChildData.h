#pragma once
// One opponent of the ranking carousel.
#include <string>

#include "platform/engine/Object.h"

class PlayerChild;

struct PlayerChildData {
    std::string Id;
    int Star = 1;
    std::string Avatar;  // sprite name
    int Rank = 0;        // the opponent's points
    Ref<PlayerChild> Child;  // the cell showing it, empty while none does
};
