#pragma once
// The panel that closes every game: the result of the game just played, with Play (replay) and
// Home. It is opened by the match controller with the result record.
#include <functional>
#include <string>

#include "gameplay/GamePlayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIPopup.h"

class MainMenu;

class UIEndGame final : public UIPopup {
public:
    // The result the match controller hands over.
    struct Data {
        GamePlayManager::GameMode GameMode = GamePlayManager::GameMode::Training;
        std::string GameName;  // opponent id
        int Score = 0;         // returns made in the game (all sets)
        bool IsNewBestScore = false;
        bool IsRankingWin = false;
        std::function<void()> OnReplay;
        std::function<void()> OnHome;
    };

    Ref<MainMenu> UIMainMenu;
    // (Root comes from UIPopup.)
    Ref<GameObject> NewRecordGo;
    Ref<GameObject> GameoverGo;
    Ref<Text> ScoreText;
    Ref<Text> BestScoreText;
    Ref<Button> PlayButton;
    Ref<Button> HomeButton;
    Data data;

    void Show(Data result);
    void OnPlayClicked();
    void OnHomeClicked();
};
