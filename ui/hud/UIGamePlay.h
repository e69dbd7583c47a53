#pragma once
// The overlay of the court during a game: score and best score, the tap-to-play prompt, the
// opponent's name, and in ranking matches the set label, the set score, the per-set W/L marks of
// both players and the result banner between sets. It owns the full-screen fader that reveals the
// court at a start and covers it when the player leaves. It calls nothing back except the
// completion callbacks it is handed.
#include <functional>
#include <string>
#include <vector>

#include "data/GameMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

class UIGamePlay final : public Component {
public:
    static constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
    static constexpr Color kRed{1, 0, 0, 1};
    static constexpr Color kGreen{0, 1, 0, 1};

    Ref<CanvasGroup> BGFader;
    std::vector<Ref<GameObject>> GameModeBoards;  // by GameMode
    Ref<Transform> TapToPlayGo;
    Ref<Text> ScoreText;
    Ref<Text> BestScoreText;
    Ref<Animator> BoardAnimator;  // triggers "In" and "Out"
    Ref<Text> RankingScoreText;
    Ref<Text> RankingRoundText;
    Ref<Text> RankingEndText;
    Ref<Text> CatNameText;
    std::vector<Ref<Text>> YouStatus;  // by set
    std::vector<Ref<Text>> CatStatus;
    // Puts up the pause card; the rally wires it and shows it only while a game is played.
    Ref<Button> PauseButton;

    void Init(const std::string& gameName, GameMode mode);
    void SetReadyToPlayStatus(bool show);
    void SetScore(int score);
    void SetBestScore(int score);
    void SetRankingScore(int score);
    void SetRankingRound(int round);
    void SetRankingStatus(bool show);
    // The set or match result: the banner comes in, the set's marks are written and the player's
    // mark pulses, and 2.5 s after the call the banner goes out and the callback runs.
    void ShowRankingStatus(const std::string& message, Color color, int setIndex, bool win,
                           std::function<void()> callback);
    void SetEndRoundStatus(int setIndex, bool win);
    void OnFader(bool isIn, std::function<void()> onCompleted);

private:
    Coroutine RankingStatusRoutine(int setIndex, bool win, std::function<void()> callback);
    static void Pulse(Transform* t, float peak);
};
