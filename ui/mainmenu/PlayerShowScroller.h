#pragma once
// The ranking board's carousel of every opponent with their points. It wraps around (the item
// after the last is the first); a tap on a cell, a swipe, or the search selects a cell and the
// strip eases it to the centre.
#include <functional>
#include <vector>

#include "platform/ui/CarouselView.h"
#include "platform/ui/SnapScroller.h"
#include "ui/mainmenu/PlayerChild.h"
#include "ui/mainmenu/PlayerChildData.h"
#include "ui/mainmenu/PlayerContext.h"

class PlayerShowScroller : public CarouselView<PlayerChildData, PlayerContext, PlayerChild> {
public:
    static constexpr float kScrollDuration = 0.35f;

    Ref<SnapScroller> scroller;

    // Builds the items from the catalogue's opponents, in catalogue order, and selects the first.
    void Init();
    // Points from the leaderboard, then every visible cell redrawn.
    void RefreshRanking();
    void SelectCell(int index);
    void SelectNextCell() { SelectCell(SelectedIndex() + 1); }
    void SelectPrevCell() { SelectCell(SelectedIndex() - 1); }
    int SelectedIndex() { return Context().SelectedIndex; }
    std::vector<PlayerChildData>& dataList() { return ItemsSource(); }
    void OnSelectionChanged(std::function<void(int)> callback) { onSelectionChanged = std::move(callback); }

protected:
    void Initialize() override;

private:
    void UpdateSelection(int index);
    std::function<void(int)> onSelectionChanged;
};
