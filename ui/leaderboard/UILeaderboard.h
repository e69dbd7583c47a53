#pragma once
// The ranking leaderboard panel: every opponent with their points, the player's own row slotted
// in by points (an opponent with exactly the player's points stays above), and a fixed row
// outside the list that always shows the player. Row objects are made once and reused.
//
// A row has the children "RankText", "AvatarImage", "NameText", "PointText" and "Star/star1" …
// "Star/star5".
#include <functional>
#include <vector>

#include "data/LeaderboardData.h"
#include "platform/engine/GameObject.h"
#include "ui/common/UIPopup.h"

class UILeaderboard : public UIPopup {
public:
    static constexpr Color kTopThreeColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    Prefab ChildPrefab;        // builds one row
    Ref<GameObject> MyRank;    // the fixed row of the player
    Ref<Transform> Content;    // parent of the list rows
    std::function<void()> OnCallback;
    std::vector<Ref<GameObject>> childCache;

    void Show(std::function<void()> onCallback);
    // The panel's close control.
    void OnUnlockClicked();

    // Rows now shown, in order (tests and the driver).
    std::vector<GameObject*> VisibleRows() const;

private:
    void Reload();
    GameObject* RowAt(int k);
    void Fill(int k, const LeaderboardData& entry, GameObject* row, bool mine);
};
