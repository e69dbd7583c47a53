/*
 * Builds the home screen in code and hands the pieces that change later to MainMenu as references.
 * BuildMainMenu creates the root, then the boards, top bar, tabs, bottom bar and settings card as
 * its children. Creation order matters, since later siblings are drawn over earlier ones.
 * LinkMainMenu is a separate step that connects popups made elsewhere, so both calls are needed
 * before the menu can reach them. Click listeners forward to the menu's own handlers, which keeps
 * game logic out of the layout.
 */
#include "ui/MainMenuBuilder.h"

#include "platform/engine/Tweens.h"
#include "platform/ui/Toggle.h"
#include "ui/UICheat.h"
#include "ui/UIGameModeUnlocked.h"
#include "ui/UILeaderboard.h"
#include "ui/UIShop.h"
#include "ui/MainMenu.h"
#include "ui/MainMenuWidgets.h"
#include "ui/UIRating.h"

using namespace MenuWidgets;

namespace {
// A switch drawn as the art's toggle: the "on" slab shows over the "off" one while on.
Toggle* Switch(const std::string& name, Transform* parent, Vec2 pos) {
    GameObject* go = Box(name, parent, pos, {180, 99});
    go->AddComponent<Image>()->sprite = "toggle_off";
    // Same size as the slab beneath and centred on it, so it covers the "off" art completely when
    // shown.
    Image* on = Sprite("On", go->transform(), "toggle_on", {0, 0}, {180, 99});
    Toggle* toggle = go->AddComponent<Toggle>();
    // The toggle shows and hides this graphic with its state; the "off" image stays in place
    // underneath.
    toggle->graphic = Ref<Graphic>(on);
    return toggle;
}

// A bottom-bar button: the glyph above its word.
Button* BarButton(const std::string& name, Transform* parent, Vec2 pos, const char* slab, const char* icon,
                  const char* label) {
    // The style carries no text or icon, because SlabButton would set the icon beside the label;
    // both are added below as children, one above the other.
    Button* button = SlabButton(name, parent, pos, {320, 170}, ButtonStyle(slab));
    Sprite("Icon", button->transform(), icon, {0, 26}, {84, 84});
    Label("Label", button->transform(), label, {0, -44}, {300, 56}, LabelStyle{}.Size(38).Tint(Color::white()));
    return button;
}
}  // namespace

GameObject* BuildSettingPanel(MainMenu* menu, Transform* parent) {
    GameObject* panel = Box("SettingPanel", parent, {230, 640}, {560, 330});
    Image* card = panel->AddComponent<Image>();
    card->sprite = "panel_card";
    // Nine-slice drawing keeps the card's corners undistorted at this size.
    card->type = Image::Type::Sliced;
    Transform* t = panel->transform();
    // The toggle name also prefixes the names of the icon and label, so it has to differ between
    // rows. The pieces are spaced to stay apart: the label spans x -140 to 60 and the switch
    // starts at 165 - 90 = 75.
    auto row = [&](const char* icon, const char* label, const char* toggle, float y) {
        Sprite(std::string(toggle) + "Icon", t, icon, {-200, y}, {84, 84})->color = kInk;
        Label(std::string(toggle) + "Label", t, label, {-40, y}, {200, 80}, LabelStyle{}.Size(44).Align(TextAnchor::MiddleLeft));
        return Switch(toggle, t, {165, y});
    };
    // Rows at 70 and -75 fit the card, whose half height is 165: the 99-unit switches reach about
    // 120 and -125.
    menu->SoundFXToggle = Ref<Toggle>(row("icon_sound_on", "Sound", "SoundFXToggle", 70));
    menu->HapticToggle = Ref<Toggle>(row("icon_haptics_on", "Haptics", "HapticToggle", -75));
    return panel;
}

// Only stores references, so the popups must have been created before this call.
void LinkMainMenu(MainMenu* menu, const MainMenuPanels& panels) {
    menu->Shop = Ref<UIShop>(panels.shop);
    menu->UIRating = Ref<UIRating>(panels.rating);
    menu->UICheat = Ref<UICheat>(panels.cheat);
    menu->UIGameModeUnlocked = Ref<UIGameModeUnlocked>(panels.modeUnlocked);
    menu->UILeaderboard = Ref<UILeaderboard>(panels.leaderboard);
}

MainMenu* BuildMainMenu(Transform* canvas) {
    GameObject* go = Fill("MainMenu", canvas);
    Image* bg = go->AddComponent<Image>();
    bg->sprite = "bg_menu";
    MainMenu* menu = go->AddComponent<MainMenu>();
    Transform* t = go->transform();

    // The boards first: the tabs and the top bar lie over them (the juggled ball flies behind).
    menu->GameModeBoards.emplace_back(BuildTrainingBoard(menu, t));
    // Added second to match the menu's indices: 0 training, 1 ranking. Swapping the two would make
    // the tabs open the wrong boards.
    menu->GameModeBoards.emplace_back(BuildRankingBoard(menu, t));

    // Top bar: level, the hidden debug target on the logo, settings.
    Sprite("LevelPill", t, "panel_dark", {-330, 850}, {340, 110}, true);
    menu->LevelText = Ref<Text>(Label("LevelText", t, "Level 1", {-330, 850}, {320, 100},
                                      LabelStyle{}.Size(50).Tint(Color::white())));
    Sprite("Logo", t, "logo_courtside", {0, 660}, {560, 245});
    // Created after the logo so that it lies on top of it, covering the middle 300 by 220 units.
    GameObject* cheat = Box("CheatButton", t, {0, 660}, {300, 220});
    // Fully transparent rather than absent: the image gives the button an area to be touched
    // without showing anything.
    cheat->AddComponent<Image>()->color = Color::clear();
    cheat->AddComponent<Button>()->onClick.AddListener(menu, [menu] { menu->OnCheatClicked(); });

    GameObject* settings = Box("SettingToogle", t, {440, 850}, {140, 140});
    settings->AddComponent<Image>()->sprite = "button_round_blue";
    Sprite("Icon", settings->transform(), "icon_settings", {0, 4}, {90, 90});
    // BackKey reads this toggle to learn whether the settings are open and folds them by switching
    // it off.
    menu->SettingToogle = Ref<Toggle>(settings->AddComponent<Toggle>());

    Button* reload = SlabButton("ReloadConfigButton", t, {-330, 730}, {340, 110},
                                ButtonStyle("button_grey").Icon("icon_replay", 60).Text("RELOAD", 38));
    // Kept on the menu for later use; no click listener is attached here.
    menu->ReloadConfigButton = Ref<Button>(reload);

    // Mode tabs.
    Button* practice = SlabButton("PracticeButton", t, {-255, 440}, {470, 140},
                                  ButtonStyle("button_blue").Icon("icon_ball", 84).Text("TRAINING", 52));
    practice->onClick.AddListener(menu, [menu] { menu->OnPracticeClicked(); });
    Button* ranking = SlabButton("RankingButton", t, {255, 440}, {470, 140},
                                 ButtonStyle("button_purple").Icon("icon_trophy", 84).Text("RANKING", 52));
    ranking->onClick.AddListener(menu, [menu] { menu->OnRankingClicked(); });
    // "New" badge on the ranking tab until the first ranking play, pulsing for attention.
    Image* badge = Sprite("RankingButtonEffectGo", ranking->transform(), "button_round_red", {215, 55}, {84, 84});
    Label("Mark", badge->transform(), "!", {0, 4}, {80, 80}, LabelStyle{}.Size(56).Tint(Color::white()));
    // Loops without end, growing for half a second and shrinking for another half, so one pulse
    // takes a second. The mark is a child of the badge and scales along.
    Tweens::ScaleTo(badge->transform(), 1.15f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    menu->RankingButtonEffectGo = Ref<GameObject>(badge->gameObject());


    // Bottom bar.
    Button* ball = BarButton("BallButton", t, {-340, -700}, "button_orange", "icon_ball", "BALLS");
    ball->onClick.AddListener(menu, [menu] { menu->OnBallClicked(); });
    Button* racket = BarButton("BacketButton", t, {0, -700}, "button_orange", "icon_racket", "RACKETS");
    racket->onClick.AddListener(menu, [menu] { menu->OnBacketClicked(); });
    Button* board = BarButton("LeaderboardButton", t, {340, -700}, "button_yellow", "icon_leaderboard", "LEADERS");
    board->onClick.AddListener(menu, [menu] { menu->OnLeaderboardClicked(); });

    // Last: drawn over the boards.
    menu->SettingPanel = Ref<GameObject>(BuildSettingPanel(menu, t));
    return menu;
}
