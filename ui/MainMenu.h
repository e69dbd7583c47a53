#pragma once
// The home screen of the gameplay scene: the opponent to play, the training play button and the
// ranking play button. It is hidden while a game runs and shown again when the player comes back.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

class MainMenu final : public Component {
public:
    std::vector<Ref<GameObject>> GameModeBoards;  // 0 training, 1 ranking
    Ref<Text> OpponentText;

    // Training play: a score run against the selected opponent.
    void OnPlayClicked();
    // Picks a ranking opponent near the player's star level and starts the match.
    void OnPlayRankingClicked();
    void OnRankingClicked();
    void OnPracticeClicked();
    // Steps the selected training opponent through the catalogue.
    void OnNextClicked();
    void OnPrevClicked();

    // The star level searched for: the player's, one up after a winning streak, one down after a
    // losing one.
    static int TargetStar(int curStar, int winLose);

    void OnEnable() override;

private:
    void ShowBoard(int index);
    void StepOpponent(int delta);
    void Refresh();
};

class Transform;
// The menu panel (active) under the canvas.
MainMenu* BuildMainMenu(Transform* canvas);
