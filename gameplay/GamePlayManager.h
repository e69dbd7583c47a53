#pragma once
// The match controller of the gameplay scene: one game from the start request to the end-of-game
// screen. It prepares the court skin of the chosen opponent, puts the selected racket and ball in
// place, runs the rally (serve, return, serve …), counts the score, makes the cat angry, pauses
// while the network is missing, settles ranking sets and hands the result on.
//
// The rally is a chain of tween sequences: a serve's flight (sqGamePlay) ends in OnPlayerLose
// unless the racket cuts it short (OnPlayerTriggerBall kills it and starts the return); the
// return's flight ends in the next serve, or in the end of a ranking set. At most one flight runs
// at a time. Shots live in GamePlayManagerShots.cpp, ranking sets in GamePlayManagerSets.cpp.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/GameMode.h"
#include "data/ShopOpponentData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ease.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Tweens.h"

class UIGamePlay;
class UINoInternet;
class UIEndGame;
class MainMenu;
class PlayerController;
class BotController;

class GamePlayManager final : public Component {
public:
    using GameMode = ::GameMode;

    static inline Ref<GamePlayManager> Instance;

    Ref<::UIGamePlay> UIGamePlay;
    Ref<UINoInternet> UIInternet;
    Ref<::UIEndGame> UIEndGame;
    Ref<MainMenu> UIMainMenu;
    Ref<GameObject> Player;
    Ref<GameObject> Cat;
    Ref<GameObject> CatTennis;
    Ref<GameObject> CatAngryEmo;
    Ref<GameObject> Ball;
    std::vector<Ref<GameObject>> GamePlaySkins;
    std::string GameName;
    int GamePlayIndex = 0;
    GameMode CurGameMode = GameMode::Training;
    std::array<float, 2> BoundWidth{0, 0};
    float BallHeight = 3.f;
    float BallSpeed = 1.f;
    PathType BallPathType = PathType::CatmullRom;
    Ease EaseBall = Ease::Linear;
    float BallCatScale = 0.08f;
    float BallPlayerScale = 0.2f;
    Ref<Transform> CatPos;
    Ref<Transform> PlayerPos;
    Ref<Transform> Center;
    Ref<Transform> EndPoint;
    Ref<::PlayerController> PlayerController;
    Ref<::BotController> BotController;
    bool isPlayingGame = false;
    bool isReadyTriggerBall = false;
    int curScore = 0;
    float timeGamePlay = 0;
    int nextScoreAngry = 0;
    int botAngryCount = 0;
    bool isFire1min = false;
    bool isFire5min = false;
    bool isFire10min = false;
    bool isFire15min = false;
    bool isFire20min = false;
    int safeBall = 0;
    std::vector<int> ballRounds;
    std::vector<int> ballSpeedRounds;
    std::vector<ComboBallType> ballTypes;
    int curRound = 0;
    int curWinRound = 0;
    int curScoreRound = 0;
    int curBallSpeedPlus = 0;
    ComboBallType curBallType = ComboBallType::Normal;
    int curBallTypeCount = 0;
    Sequence sqGamePlay;
    Sequence sqEmoticon;

    // The network pause: the serve found no network, so the rally waits for the popup to close
    // with the network back. Any close of the popup honours it, also one shown by the per-frame
    // check while the rally was paused.
    bool pendingResume = false;
    bool isCheckingInternet = false;

    void OnStartGame();
    void StartGame();
    // The sprite the court ball is drawn with; empty when there is no ball or it has none.
    std::string BallSprite() const;
    void SetBall(const std::string& id);
    void SetCracket(const std::string& id);
    void OnPlayerTriggerBall();
    void OnPlayerLose();
    void OnEndGame();
    // The player left the game from the pause card: it ends as a missed ball ends it (the end
    // screen with its rules, a ranking match as lost unless already won), and whatever this game
    // had still waiting (a serve, the end of a set) is dropped.
    void LeaveGame();
    void ShowUIEndGame(const std::string& gameName, int score, bool hasBestScore);
    bool CheckBotAngry(bool isUpdate);
    void OnFader(bool isIn, std::function<void()> onCompletedAction);
    CoroutineHandle IDelayCall(float timeDelay, std::function<void()> callback);
    CoroutineHandle ICheckInternet(float timeCheck, std::function<void(bool)> callback);

    // Shots.
    void CatRandomBall();
    void PlayerRandomBall();
    // Flight time from one point to another at the current set's speed.
    float FlightTime(Vec3 from, Vec3 to) const;

    // Ranking sets.
    bool CheckEndRound();
    void RankingEndRound(bool isWin);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A callback for later in this game that does nothing once the player has left it.
    std::function<void()> ThisGame(std::function<void(GamePlayManager&)> fn);
    int leftGames_ = 0;

    // Why a start cannot go ahead (an opponent without a row or a court skin, no racket at all);
    // empty when it can.
    std::string CheckCanStart() const;
    void OnFirstTouch();
    // Markers, path and scale of a flight; the caller joins the rest and sets the completion.
    Sequence StartFlight(Vec3 apex, Vec3 landing, float duration, float endScale);
    void ShowNoInternet();
    void OnNoInternetClosed();
    void NextSet();
    void StopEmoticon();
    void ReportPlayTime();
    // An interstitial for the placement "endgame"; `then` runs once whatever the outcome.
    static void ShowInterstitial(std::function<void()> then);
    static void BannerToTop();
    static void Haptic(bool medium);
    static void Sound(const char* name);

    Coroutine DelayRoutine(float timeDelay, std::function<void()> callback);
    Coroutine CheckInternetRoutine(float timeCheck, std::function<void(bool)> callback);
};
