#include "ui/mainmenu/MainMenuBuilder.h"

#include <functional>

#include "platform/engine/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "profile/ProgressFile.h"
#include "ui/common/IdleLoop.h"
#include "ui/cheat/UICheat.h"
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/leaderboard/UILeaderboard.h"
#include "ui/shop/UIShop.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/PageControls.h"
#include "ui/rating/UIRating.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

namespace {
// A bottom-bar button: the glyph above its word.
Button* BarButton(const std::string& name, Transform* parent, Vec2 pos, const char* slab, const char* icon,
                  const char* label) {
    Button* button = SlabButton(name, parent, pos, {320, 170}, {.sprite = slab});
    Sprite("Icon", button->transform(), icon, {0, 26}, {84, 84});
    Label("Label", button->transform(), label, {0, -44}, {300, 56}, {.size = 38, .color = kWhite});
    return button;
}
}  // namespace

GameObject* BuildSettingPanel(MainMenu* menu, Transform* parent) {
    // Hangs under the settings button: its top stays put, one row is 145 units.
    Image* card = SlicedSprite("SettingPanel", parent, "panel_card", {230, 567.5f}, {560, 475});
    card->raycastTarget = true;  // touches on the card stay off the board below
    GameObject* panel = card->gameObject();
    Transform* t = panel->transform();
    auto row = [&](const char* icon, const char* label, const char* toggle, float y) {
        Sprite(std::string(toggle) + "Icon", t, icon, {-200, y}, {84, 84})->color = kInk;
        Label(std::string(toggle) + "Label", t, label, {-40, y}, {200, 80}, {.size = 44, .alignment = TextAnchor::MiddleLeft});
        return Switch(toggle, t, {165, y}, {180, 99});
    };
    menu->SoundFXToggle = Ref<Toggle>(row("icon_sound_on", "Sound", "SoundFXToggle", 142.5f));
    menu->HapticToggle = Ref<Toggle>(row("icon_haptics_on", "Haptics", "HapticToggle", -2.5f));
    menu->MotionToggle = Ref<Toggle>(row("icon_motion", "Motion", "MotionToggle", -147.5f));
    return panel;
}

// Under the drop-down's card, where the build offers them: saving the progress to a file and
// taking a file back (the page's download and file picker).
static void AddProgressButtons(GameObject* panel) {
    const progressfile::Transfer& transfer = progressfile::Transfer::Get();
    if (!transfer.Offered()) return;
    auto* card = panel->GetComponent<RectTransform>();
    const float top = -card->sizeDelta.y / 2 - 16;
    Image* box = SlicedSprite("ProgressCard", panel->transform(), "panel_card", {0, top - 170}, {560, 340});
    box->raycastTarget = true;
    auto button = [&](const char* name, const char* label, float y, std::function<void()> press) {
        Button* b = SlabButton(name, box->transform(), {0, y}, {500, 140},
                               {.sprite = "button_blue", .label = label, .labelSize = 40});
        b->onClick.AddListener(panel, [press = std::move(press)] { press(); });
    };
    button("ExportProgressButton", "Export progress", 78, [] {
        if (auto& f = progressfile::Transfer::Get().exportFile) f();
    });
    button("ImportProgressButton", "Import progress", -78, [] {
        if (auto& f = progressfile::Transfer::Get().importFile) f();
    });
}

// Under the drop-down's other cards, where the page allows it: the game over the whole screen
// (the browser leaves it again by Escape, or by the same button).
static void AddFullscreenButton(GameObject* panel) {
    if (!PageControls::Get().FullscreenOffered()) return;
    auto* card = panel->GetComponent<RectTransform>();
    float top = -card->sizeDelta.y / 2 - 16;
    if (Transform* progress = panel->transform()->Find("ProgressCard")) {
        auto* r = progress->gameObject()->GetComponent<RectTransform>();
        top = r->anchoredPosition().y - r->sizeDelta.y / 2 - 16;
    }
    Image* box = SlicedSprite("ScreenCard", panel->transform(), "panel_card", {0, top - 92}, {560, 184});
    box->raycastTarget = true;
    Button* b = SlabButton("FullscreenButton", box->transform(), {0, 0}, {500, 140},
                           {.sprite = "button_blue", .label = "Full screen", .labelSize = 40});
    b->onClick.AddListener(panel, [] {
        if (auto& toggle = PageControls::Get().toggleFullscreen) toggle();
    });
}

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
    bg->backdrop = true;  // fills a tall phone or a tablet
    MainMenu* menu = go->AddComponent<MainMenu>();
    Transform* t = go->transform();

    // The boards first: the tabs and the top bar lie over them (the juggled ball flies behind).
    menu->GameModeBoards.emplace_back(BuildTrainingBoard(menu, t));
    menu->GameModeBoards.emplace_back(BuildRankingBoard(menu, t));

    // Top bar: level, the hidden debug target on the logo, settings.
    Canvas::PinToTop(SlicedSprite("LevelPill", t, "panel_dark", {-330, 850}, {340, 110})->gameObject());
    menu->LevelText = Ref<Text>(Label("LevelText", t, "Level 1", {-330, 850}, {320, 100}, {.size = 50, .color = kWhite}));
    Canvas::PinToTop(menu->LevelText->gameObject());
    Sprite("Logo", t, "logo_courtside", {0, 660}, {560, 245});
    GameObject* cheat = Box("CheatButton", t, {0, 660}, {300, 220});
    cheat->AddComponent<Image>()->color = Color::clear();
    auto* cheatButton = cheat->AddComponent<Button>();
    cheatButton->keyFocus = false;  // hidden: the keys' ring must not give it away
    cheatButton->onClick.AddListener(menu, [menu] { menu->OnCheatClicked(); });

    GameObject* settings = Box("SettingToogle", t, {440, 850}, {140, 140});
    settings->AddComponent<Image>()->sprite = "button_round_blue";
    Sprite("Icon", settings->transform(), "icon_settings", {0, 4}, {90, 90});
    menu->SettingToogle = Ref<Toggle>(settings->AddComponent<Toggle>());
    Canvas::PinToTop(settings);

    Button* reload = SlabButton("ReloadConfigButton", t, {-330, 730}, {340, 110},
                                {.sprite = "button_grey", .label = "RELOAD", .labelSize = 38,
                                 .icon = "icon_replay", .iconSize = 60});
    menu->ReloadConfigButton = Ref<Button>(HitArea(reload));
    Canvas::PinToTop(reload->gameObject());

    // Mode tabs.
    Button* practice = SlabButton("PracticeButton", t, {-255, 440}, {470, 140},
                                  {.sprite = "button_blue", .label = "TRAINING", .labelSize = 52,
                                   .icon = "icon_ball", .iconSize = 84});
    practice->onClick.AddListener(menu, [menu] { menu->OnPracticeClicked(); });
    Button* ranking = SlabButton("RankingButton", t, {255, 440}, {470, 140},
                                 {.sprite = "button_purple", .label = "RANKING", .labelSize = 52,
                                  .icon = "icon_trophy", .iconSize = 84});
    ranking->onClick.AddListener(menu, [menu] { menu->OnRankingClicked(); });
    // "New" badge on the ranking tab until the first ranking play, pulsing for attention.
    Image* badge = Sprite("RankingButtonEffectGo", ranking->transform(), "button_round_red", {215, 55}, {84, 84});
    Label("Mark", badge->transform(), "!", {0, 4}, {80, 80}, {.size = 56, .color = kWhite});
    badge->gameObject()->AddComponent<IdleLoop>()->play = [](Transform* b) {
        Tweens::ScaleTo(b, 1.15f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    };
    menu->RankingButtonEffectGo = Ref<GameObject>(badge->gameObject());

    // Bottom bar.
    Button* ball = BarButton("BallButton", t, {-340, -700}, "button_orange", "icon_ball", "BALLS");
    ball->onClick.AddListener(menu, [menu] { menu->OnBallClicked(); });
    Button* racket = BarButton("BacketButton", t, {0, -700}, "button_orange", "icon_racket", "RACKETS");
    racket->onClick.AddListener(menu, [menu] { menu->OnBacketClicked(); });
    Button* board = BarButton("LeaderboardButton", t, {340, -700}, "button_yellow", "icon_leaderboard", "LEADERS");
    board->onClick.AddListener(menu, [menu] { menu->OnLeaderboardClicked(); });
    for (Button* b : {ball, racket, board}) Canvas::PinToBottom(b->gameObject());

    // Last: drawn over the boards.
    menu->SettingPanel = Ref<GameObject>(BuildSettingPanel(menu, t));
    Canvas::PinToTop(menu->SettingPanel.Get());  // hangs under the settings button
    AddProgressButtons(menu->SettingPanel.Get());
    AddFullscreenButton(menu->SettingPanel.Get());
    // Over everything, up only while the opponent search runs: it takes every touch.
    GameObject* shield = Fill("SearchShield", t);
    shield->AddComponent<Image>()->SetColor(Color::clear());
    shield->SetActive(false);
    menu->SearchShield = Ref<GameObject>(shield);
    return menu;
}
