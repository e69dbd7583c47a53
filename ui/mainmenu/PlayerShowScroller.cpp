/*
 * Joins the item list, the scroller and the shared selection. Taps come in through the context and
 * swipes through the scroller's events, and both end in UpdateSelection, which redraws the cells
 * and tells the listener only when the index changes.
 */
#include "ui/mainmenu/PlayerShowScroller.h"

#include "data/GameConfigManager.h"

void PlayerShowScroller::Initialize() {
    Context().items = &ItemsSource();
    Context().OnCellClicked = [this](int index) { SelectCell(index); };
    if (SnapScroller* s = scroller.Get()) {
        s->loop = loop;
        s->onValueChanged.AddListener(this, [this](float position) { UpdatePosition(position); });
        s->onSelectionChanged.AddListener(this, [this](int index) { UpdateSelection(index); });
    }
}

void PlayerShowScroller::Init() {
    std::vector<PlayerChildData> items;
    if (const ShopDataConfig* shop = GameConfigManager::CurrentShop())
        for (const ShopOpponentData& o : shop->OpponentDatas)
            items.push_back({o.Id, o.Stars, o.Sprite, o.GetRandomRank().value_or(0), {}});
    UpdateContents(std::move(items));
    // The scroller needs the new count before SelectCell asks it to move.
    if (SnapScroller* s = scroller.Get()) s->SetTotalCount(static_cast<int>(ItemsSource().size()));
    SelectCell(0);
}

void PlayerShowScroller::RefreshRanking() {
    ShopDataConfig* shop = GameConfigManager::CurrentShop();
    if (!shop) return;
    const auto board = shop->GetLeaderboard();
    for (PlayerChildData& item : ItemsSource())
        for (const LeaderboardData& entry : *board)
            if (entry.Id == item.Id) {
                // An item without a leaderboard entry keeps the points it had.
                item.Rank = entry.Rank;
                break;
            }
    Refresh();
}

void PlayerShowScroller::SelectCell(int index) {
    const int count = static_cast<int>(ItemsSource().size());
    if (count == 0) return;
    if (!loop && (index < 0 || index >= count || index == SelectedIndex())) return;
    // With wrap-around the scroller reports the index folded into range; fold it here too, so
    // the selection never holds an index outside the list.
    UpdateSelection(((index % count) + count) % count);
    // The scroller gets the index unfolded: with five items, the step after 4 selects 0 but
    // scrolls to 5, one place onward instead of four back.
    if (SnapScroller* s = scroller.Get()) s->ScrollTo(static_cast<float>(index), kScrollDuration, Ease::OutCubic);
}

void PlayerShowScroller::UpdateSelection(int index) {
    // SelectCell has already stored the index when the scroller reports it, so that echo stops
    // here.
    if (index == SelectedIndex()) return;
    // Stored before the redraw, because the cells compare their own index with it to show the
    // highlight.
    Context().SelectedIndex = index;
    Refresh();
    if (onSelectionChanged) onSelectionChanged(index);
}
