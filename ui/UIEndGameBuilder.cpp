/*
 * Builds the end-of-game panel inside a popup frame and stores in UIEndGame the references that
 * Show fills in later. The buttons call the screen's handlers, which close the popup before
 * acting.
 */
#include "ui/UIEndGameBuilder.h"

#include "ui/MainMenu.h"
#include "ui/PanelWidgets.h"
#include "ui/UIEndGame.h"

UIEndGame* BuildUIEndGame(Transform* canvas, const UIEndGameLinks& links) {
    using namespace PanelWidgets;
    GameObject* panel = PopupFrame("UIEndGame", canvas, {900, 1100});
    // The body is found by name, so this must match the "Root" that PopupFrame creates.
    Transform* root = panel->transform()->Find("Root");
    auto* screen = panel->AddComponent<UIEndGame>();
    screen->Root = Ref<Transform>(root);
    screen->UIMainMenu = Ref<MainMenu>(links.mainMenu);

    // Shares its position with the GAME OVER label below; Show activates one and hides the other,
    // so they never overlap on screen.
    screen->NewRecordGo = Ref<GameObject>(Label("NewRecordGo", root, "NEW RECORD!", {0, 400}, {800, 120},
                                                {.size = 84, .color = Color::FromRGBA(0xF28C28FF)})
                                              ->gameObject());
    screen->GameoverGo =
        Ref<GameObject>(Label("GameoverGo", root, "GAME OVER", {0, 400}, {800, 120}, {.size = 84})->gameObject());
    Label("ScoreTitle", root, "SCORE", {0, 250}, {600, 70}, {.size = 44, .bold = false});
    // The zeros here and in the next label are placeholders that Show overwrites with the score
    // and the stored best.
    screen->ScoreText = Ref<Text>(Label("ScoreText", root, "0", {0, 130}, {700, 170}, {.size = 150}));
    screen->BestScoreText = Ref<Text>(Label("BestScoreText", root, "Best Score: 0", {0, -20}, {700, 80}, {.size = 48}));

    Button* play = SlabButton("PlayButton", root, {0, -220}, {560, 160},
                              {.sprite = "button_green", .label = "PLAY", .labelSize = 64, .icon = "icon_replay"});
    play->onClick.AddListener(screen, [screen] { screen->OnPlayClicked(); });
    screen->PlayButton = Ref<Button>(play);
    Button* home = SlabButton("HomeButton", root, {0, -410}, {560, 140},
                              {.sprite = "button_blue", .label = "HOME", .labelSize = 56, .icon = "icon_home"});
    // Capturing the raw pointer works as the button sits inside the screen's own panel.
    home->onClick.AddListener(screen, [screen] { screen->OnHomeClicked(); });
    screen->HomeButton = Ref<Button>(home);
    return screen;
}
