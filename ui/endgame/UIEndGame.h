#pragma once
// The panel that closes every game. It shows the result, then plays the reveal: a ranking match
// is settled into points and stars (with the changes animated), one ball per return (at most 15)
// flies into the progression bar, and the score goes into the progression map. A completed step
// shakes the reward and opens the unlock offer. The pulsing x2 button runs the reveal a second
// time for a rewarded video. Play and Home stay locked while a reveal runs.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/GameMode.h"
#include "data/ProgressUnlockInOrder.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/common/UIPopup.h"

class MainMenu;
class UIGameModeUnlocked;
class UIOffer;
class UIRating;

class UIEndGame final : public UIPopup {
public:
    // The result the match controller hands over.
    struct Data {
        ::GameMode GameMode = ::GameMode::Training;
        std::string GameName;  // opponent id
        int Score = 0;         // returns made in the game (all sets)
        bool IsNewBestScore = false;
        bool IsRankingWin = false;
        std::function<void()> OnReplay;
        std::function<void()> OnHome;
    };

    static constexpr int kMaxBalls = 15;

    Ref<::UIOffer> UIOffer;
    Ref<::UIRating> UIRating;
    Ref<MainMenu> UIMainMenu;
    Ref<::UIGameModeUnlocked> UIGameModeUnlocked;
    std::vector<Ref<GameObject>> GameBoards;  // by GameMode
    // (Root comes from UIPopup.)
    Ref<GameObject> NewRecordGo;
    Ref<GameObject> GameoverGo;
    Ref<Text> ScoreText;
    Ref<Text> BestScoreText;
    Ref<Text> LevelText;
    Ref<Text> ProgressionText;
    Ref<Slider> ProgressionSlider;
    Ref<Image> OpponentImage;
    Ref<Transform> RewardGo;
    Ref<Button> X2Button;
    Ref<Button> PlayButton;
    Ref<Button> HomeButton;
    std::string MyWinerSprite;
    Ref<Image> WinerImage;
    Ref<Text> BallsPlayedText;
    Ref<Text> PointText;
    Ref<Text> RankText;
    std::vector<Ref<Transform>> StarList;
    std::array<Ref<Transform>, 3> Point;  // start, bend and end of the flying balls' path
    Ref<GameObject> BallEffectPrefab;
    Data data;
    Sequence sqX2Button;

    // The headlines' wording per mode ("NEW RECORD!" / "YOU WIN!"), switched like the boards.
    std::vector<Ref<GameObject>> NewRecordTitles;
    std::vector<Ref<GameObject>> GameoverTitles;

    void Show(Data result);
    void UpdateProgression(int cur, int require);
    void OnPlayClicked();
    void OnHomeClicked();
    void OnX2Clicked();
    bool ShowRating();

    bool isRevealing() const { return revealing_; }
    bool isWaitingForVideo() const { return waitingForVideo_; }
    int ballsInFlight() const { return ballCreated; }

    void OnDisable() override;

private:
    // The reveal and its two parts (UIEndGameReveal.cpp).
    void StartReveal();
    Coroutine Reveal();
    Coroutine RankingReveal();
    Coroutine ProgressionReveal();
    void SendBall();
    void AfterOffer();
    void PulseX2();
    void SetButtonsInteractable(bool x2, bool playHome);
    void ShowStars(int count);
    void ClearFlyingBalls();

    // State of one reveal, reset at each start.
    float timePerBall = 0.3f;
    int timeBall = 0;
    int rankPlus = 0;
    int totalStar = 0;
    int curStar = 0;
    int isNewStar = 0;
    int i = 0;
    // Shared with the flying balls' completions.
    int curRequire = 0;
    std::optional<ProgressUnlockInOrder> curProgressionItem;
    int ballCreated = 0;

    bool revealing_ = false;
    bool waitingForVideo_ = false;
    std::vector<Ref<GameObject>> flyingBalls_;
};
