/*
 * Fills a reused list of rows with the shop's opponents and slots the player in by points. Show
 * reloads the rows before it opens the popup, and the close control passes the stored callback on
 * to ClosePopup. Reload hides the cached rows first, then asks RowAt for row 0, 1, 2 and so on and
 * paints each with Fill, so rows left from a longer list stay hidden.
 */
#include "ui/leaderboard/UILeaderboard.h"

#include <fmt/format.h>

#include "data/GameConfigManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/UserDataService.h"

namespace {
template <class T>
T* Child(GameObject* row, const char* path) {
    Transform* t = row->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Rank carries points here, not a place: Reload orders by it and Fill prints it after "Point".
// With no user data the player keeps the starting entry.
LeaderboardData PlayerEntry() {
    LeaderboardData you{"you", "YOU", 1, 0};
    if (const UserData* user = UserDataService::Current()) {
        you.Star = user->UserRankingData.CurStar;
        you.Rank = user->UserRankingData.CurRank;
    }
    return you;
}
}  // namespace

void UILeaderboard::Show(std::function<void()> onCallback) {
    OnCallback = std::move(onCallback);
    Reload();
    OpenPopup();
}

void UILeaderboard::OnUnlockClicked() {
    ClosePopup([this] { RunStoredCallback(OnCallback); });
}

std::vector<GameObject*> UILeaderboard::VisibleRows() const {
    std::vector<GameObject*> rows;
    for (const auto& ref : childCache)
        if (GameObject* row = ref.Get(); row && row->activeSelf()) rows.push_back(row);
    return rows;
}

// Gives back the cached row, or builds one if the slot is new or its object is gone. A new row is
// appended, so it lands on index k only while the earlier slots exist. Null means no row could be
// made.
GameObject* UILeaderboard::RowAt(int k) {
    if (k < static_cast<int>(childCache.size()))
        if (GameObject* row = childCache[static_cast<size_t>(k)].Get()) return row;
    if (!ChildPrefab) return nullptr;
    Transform* parent = Content ? Content.Get() : transform();
    GameObject* row = GameObject::Instantiate(ChildPrefab, parent);
    if (!row) return nullptr;
    row->transform()->localScale = Vec3::one();
    if (k < static_cast<int>(childCache.size())) childCache[static_cast<size_t>(k)] = Ref<GameObject>(row);
    else childCache.emplace_back(row);
    return row;
}

void UILeaderboard::Reload() {
    for (const auto& ref : childCache)
        if (GameObject* row = ref.Get()) row->SetActive(false);

    std::shared_ptr<const std::vector<LeaderboardData>> board;
    if (ShopDataConfig* shop = GameConfigManager::CurrentShop()) board = shop->GetLeaderboard();
    static const std::vector<LeaderboardData> kEmpty;
    // `board` shares ownership of the list, so this reference stays valid to the end of the
    // method.
    const std::vector<LeaderboardData>& rows = board ? *board : kEmpty;
    const LeaderboardData you = PlayerEntry();

    bool placed = false;
    int k = 0;
    size_t i = 0;
    while (i < rows.size()) {
        // Expects opponents sorted from most points to least. With 90, 50, 20 and a player on 50,
        // the first two pass, then 20 < 50 puts the player at k = 2; `i` stays put, so the 20
        // follows at k = 3.
        const bool mine = !placed && rows[i].Rank < you.Rank;
        const LeaderboardData& entry = mine ? you : rows[i];
        if (mine) placed = true;
        else ++i;
        if (GameObject* row = RowAt(k)) {
            Fill(k, entry, row, mine);
            row->SetActive(true);
        }
        ++k;
    }
    // Nobody had fewer points, or the list was empty: the player goes last.
    if (!placed)
        if (GameObject* row = RowAt(k)) {
            row->SetActive(true);
            Fill(k, you, row, true);
        }
}

void UILeaderboard::Fill(int k, const LeaderboardData& entry, GameObject* row, bool mine) {
    // Shared by the list row and the fixed row, so both show the same place, points and stars. A
    // child that is not found is skipped.
    auto paint = [&](GameObject* target) {
        if (Text* rank = Child<Text>(target, "RankText")) {
            rank->text = std::to_string(k + 1);
            rank->color = k < 3 ? kTopThreeColor : Color::white();
        }
        if (Image* avatar = Child<Image>(target, "AvatarImage")) {
            if (mine) {
                // The player's picture is the one authored on the fixed row.
                if (GameObject* fixed = MyRank.Get(); fixed && fixed != target)
                    if (Image* own = Child<Image>(fixed, "AvatarImage")) avatar->sprite = own->sprite;
            } else if (ShopDataConfig* shop = GameConfigManager::CurrentShop()) {
                if (const ShopOpponentData* opponent = shop->GetOpponentBuyId(entry.Id))
                    avatar->sprite = opponent->Sprite;
            }
        }
        if (Text* name = Child<Text>(target, "NameText")) name->text = entry.Name;
        if (Text* points = Child<Text>(target, "PointText")) points->text = fmt::format("Point: {}", entry.Rank);
        for (int n = 1; n <= 5; ++n)
            if (Transform* star = target->transform()->Find(fmt::format("Star/star{}", n)))
                star->gameObject()->SetActive(n <= entry.Star);
    };
    paint(row);
    if (mine)
        if (GameObject* fixed = MyRank.Get()) paint(fixed);
}
