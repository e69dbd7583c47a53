#pragma once
// The home screen of the gameplay scene: the menu panel (active) on `canvas`, then wired to the
// popups it opens (built after it, so they lie over it).
#include <string>

class GameObject;
class MainMenu;
class Transform;
class UICheat;
class UIGameModeUnlocked;
class UILeaderboard;
class UIRating;
class UIShop;
struct ShopOpponentData;

struct MainMenuPanels {
    UIShop* shop = nullptr;
    UIRating* rating = nullptr;
    UICheat* cheat = nullptr;
    UIGameModeUnlocked* modeUnlocked = nullptr;
    UILeaderboard* leaderboard = nullptr;
};

MainMenu* BuildMainMenu(Transform* canvas);
void LinkMainMenu(MainMenu* menu, const MainMenuPanels& panels);

// Parts of the menu, each filling the menu's fields for its widgets (the two boards are built in
// MainMenuTrainingBoardBuilder.cpp and MainMenuRankingBoardBuilder.cpp).
GameObject* BuildTrainingBoard(MainMenu* menu, Transform* parent);
GameObject* BuildRankingBoard(MainMenu* menu, Transform* parent);
GameObject* BuildSettingPanel(MainMenu* menu, Transform* parent);
// One training panel (named by the opponent's id) with its juggling cat.
GameObject* BuildTrainingPanel(const ShopOpponentData& opponent, Transform* parent);
// One cell of the ranking carousel.
GameObject* BuildPlayerChild(Transform* parent);
