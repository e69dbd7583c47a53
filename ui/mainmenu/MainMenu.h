#pragma once
// The home screen of the gameplay scene. One of two boards shows: the training board (a paged
// strip with one panel per opponent, named by its id: the cat, the best score against it, and a
// play button, or the unlock level and a play-by-video button while it is locked) and the ranking
// board (the player's points, win rate, place and stars, a carousel of every opponent with their
// points, and a play button that runs an animated search for an opponent). Around them: the ball
// and racket shops, the leaderboard, the settings panel (sound, haptics, motion), the configuration
// reload button (debug switch only) and a hidden five-tap target that opens the debug panel.
//
// Games start by setting the match controller's mode and calling its start. The menu is hidden
// while a game runs; every activation refreshes what it shows from the profile. While the opponent
// search runs, nothing else on the menu answers a tap.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"

class Button;
class PlayerShowScroller;
class SnapStrip;
class Text;
class Toggle;
class UICheat;
class UIGameModeUnlocked;
class UILeaderboard;
class UIRating;
class UIShop;

class MainMenu : public Component {
public:
    static inline const std::string GAME_MODE_CACHE = "MainMenu_GameModeCache";
    static inline const std::string IS_SHOW_RANKING_FIRST_TIME = "MainMenu_IsShowRankingFirstTime";
    static constexpr float kCheatTapWindow = 2.f;  // real seconds between taps on the hidden target
    static constexpr int kCheatTaps = 5;
    static constexpr float kSearchFirstWait = 0.3f;
    static constexpr float kSearchShrink = 0.9f;
    static constexpr float kSearchGrow = 1.3f;
    static constexpr float kSearchSlowest = 0.6f;
    static constexpr int kSearchSlowSteps = 10;
    static constexpr float kSearchSettle = 3.f;

    // Scene settings.
    Ref<UIShop> Shop;
    Ref<::UIRating> UIRating;
    Ref<::UICheat> UICheat;
    Ref<::UIGameModeUnlocked> UIGameModeUnlocked;
    Ref<::UILeaderboard> UILeaderboard;
    std::vector<Ref<GameObject>> GameModeBoards;  // 0 training, 1 ranking
    Ref<GameObject> SettingPanel;
    Ref<Toggle> SettingToogle;
    Ref<Toggle> HapticToggle;
    Ref<Toggle> SoundFXToggle;
    Ref<Toggle> MotionToggle;  // off: no shakes and no idle loops
    Ref<Text> LevelText;
    Ref<SnapStrip> SimpleSroll;
    Ref<Text> UnlockText;
    Ref<Button> PlayButton;
    Ref<Button> PlayWithAdsButton;
    Ref<PlayerShowScroller> PlayerShow;
    Ref<Button> RankingPlayButton;
    Ref<GameObject> FindOpponentGo;
    Ref<Text> MyPointText;
    Ref<Text> MyRankText;
    Ref<Text> WinRateText;
    std::vector<Ref<GameObject>> MyStarList;
    Ref<GameObject> RankingButtonEffectGo;
    Ref<Button> ReloadConfigButton;
    // Over every control of the menu while the opponent search runs, so the match starts on the
    // menu the player left it on.
    Ref<GameObject> SearchShield;

    // The board shown at start: the match controller's mode value (0 training, 1 ranking).
    static int GameModeCache();
    static void GameModeCache(int mode);
    // While true the ranking button carries its attention effect; read once, then kept.
    static bool IsShowRankingFirstTime();
    static void IsShowRankingFirstTime(bool value);
    static void ForgetStoredState();

    // The star level the search looks for: the player's, one up after a winning streak, one
    // down after a losing one, within 1..5.
    static int TargetStar(int curStar, int winLose);

    void OnPlayClicked();
    void OnPlayWithAdsClicked();
    void OnPlayRankingClicked();
    void OnRankingClicked();
    void OnPracticeClicked();
    void OnBallClicked();
    void OnBacketClicked();
    void OnLeaderboardClicked();
    void OnCheatClicked();

    bool IsRankingFinding() const { return isRankingFinding; }
    std::optional<int> IndexSelected() const { return indexSelected; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowBoard(int index);
    void RefreshTrainingBoard(int index);
    void RefreshRanking();
    void CheckRating();
    void OnPanelCentered(int centred, int selected);
    void OnRankingSelectionChanged(int index);
    void OnHapticChanged(bool value);
    void OnSoundChanged(bool value);
    void OnMotionChanged(bool value);
    void OnSettingChanged(bool value);
    void OnReloadConfigClicked();
    Coroutine IRankingStart();
    void SetRankingFinding(bool finding);

    std::optional<int> indexSelected;
    bool isRankingFinding = false;
    std::optional<float> cheatClickTime;
    int cheatClickCount = 0;
    CoroutineHandle search;
};
