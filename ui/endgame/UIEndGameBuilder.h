#pragma once
// The end-of-game screen of the gameplay scene, closed, wired to the panels it opens. The popups
// it opens are moved above it in draw order.
class MainMenu;
class Transform;
class UIEndGame;
class UIGameModeUnlocked;
class UIOffer;
class UIRating;

struct UIEndGameLinks {
    UIOffer* offer = nullptr;
    UIRating* rating = nullptr;
    MainMenu* mainMenu = nullptr;
    UIGameModeUnlocked* modeUnlocked = nullptr;
};

UIEndGame* BuildUIEndGame(Transform* canvas, const UIEndGameLinks& links);
