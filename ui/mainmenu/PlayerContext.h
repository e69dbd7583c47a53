#pragma once
// State the ranking carousel shares with its cells.
#include <functional>
#include <vector>

#include "ui/mainmenu/PlayerChildData.h"

struct PlayerContext {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
    // The view's items, so a cell leaving the view can let go of its item.
    std::vector<PlayerChildData>* items = nullptr;
};
