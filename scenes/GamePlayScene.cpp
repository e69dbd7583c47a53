/*
 * Builds the gameplay scene in code and registers it under its name. The screens are created first
 * on one shared canvas, and the pointers their builders return are then passed on to whatever has
 * to open or update them: the end-game screen, the main menu, the match controller and the key
 * handler. The order of the calls therefore follows these dependencies, and a screen must be built
 * before anything that takes its pointer.
 */
#include "scenes/GamePlayScene.h"

#include "audio/AudioControllerBuilder.h"
#include "gameplay/CourtGeometry.h"
#include "gameplay/CourtSkinBuilder.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GamePlayTemplates.h"
#include "gameplay/RallyKeys.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayers.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/mainmenu/MainMenuBuilder.h"
#include "ui/cheat/UICheatBuilder.h"
#include "ui/endgame/UIEndGame.h"
#include "ui/endgame/UIEndGameBuilder.h"
#include "ui/gamemodeunlocked/UIGameModeUnlockedBuilder.h"
#include "ui/hud/UIGamePlay.h"
#include "ui/hud/UIGamePlayBuilder.h"
#include "ui/leaderboard/UILeaderboardBuilder.h"
#include "ui/nointernet/UINoInternet.h"
#include "ui/nointernet/UINoInternetBuilder.h"
#include "ui/offer/UIOfferBuilder.h"
#include "ui/hud/UIPause.h"
#include "ui/hud/UIPauseBuilder.h"
#include "ui/rating/UIRatingBuilder.h"
#include "ui/shop/UIShopBuilder.h"

namespace {
using namespace CourtGeometry;

void BuildCamera() {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->localPosition = kCameraPosition;
    auto* camera = go->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = Color::FromRGBA(0x1F2541FF);
}

// The position is local to the parent, so a marker moves along with the object it hangs under.
Transform* Marker(const char* name, Transform* parent, Vec3 at) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    return go->transform();
}

// Takes screens that are already built and stores references to them; the controller creates only
// its own markers and the court skins.
GamePlayManager* BuildMatchController(UIGamePlay* hud, UINoInternet* noInternet, UIEndGame* endGame, MainMenu* menu) {
    auto* go = GameObject::Create("GamePlayManager");
    auto* game = go->AddComponent<GamePlayManager>();
    game->UIGamePlay = Ref<UIGamePlay>(hud);
    game->UIInternet = Ref<UINoInternet>(noInternet);
    game->UIEndGame = Ref<UIEndGame>(endGame);
    game->UIMainMenu = Ref<MainMenu>(menu);
    game->PlayerPos = Ref<Transform>(Marker("PlayerPos", go->transform(), kPlayerPos));
    game->Center = Ref<Transform>(Marker("Center", go->transform(), {}));
    game->EndPoint = Ref<Transform>(Marker("EndPoint", go->transform(), {}));
    game->BallHeight = kBallHeight;
    game->BallSpeed = kBallSpeed;
    // A Catmull-Rom curve runs through its control points, and linear easing adds no speeding up
    // or slowing down along the way.
    game->BallPathType = PathType::CatmullRom;
    game->EaseBall = Ease::Linear;
    game->BallCatScale = 0.08f;
    game->BallPlayerScale = 0.2f;
    // The skins hang under a top-level object of their own, not under the controller, so moving
    // the controller leaves the courts in place.
    game->GamePlaySkins = BuildCourtSkins(GameObject::Create("Courts")->transform());
    return game;
}
}  // namespace

void BuildGamePlayScene(Scene&) {
    // The camera first: everything that looks for the main camera finds it at once.
    BuildCamera();
    BuildAudioController(nullptr);

    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>()->sortingOrder = CanvasLayer::kScreens;
    Transform* canvas = canvasGo->transform();
    UIGamePlay* hud = BuildUIGamePlay(canvas);
    MainMenu* menu = BuildMainMenu(canvas);
    UILeaderboard* leaderboard = BuildUILeaderboard(canvas);
    UIRating* rating = BuildUIRating(canvas);
    UIOffer* offer = BuildUIOffer(canvas);
    UIGameModeUnlocked* modeUnlocked = BuildUIGameModeUnlocked(canvas);
    // Needs the offer, rating, menu and mode-unlocked panels as arguments, so it has to come after
    // all four.
    UIEndGame* endGame = BuildUIEndGame(
        canvas, {.offer = offer, .rating = rating, .mainMenu = menu, .modeUnlocked = modeUnlocked});
    UINoInternet* noInternet = BuildUINoInternet(canvas);
    // Opened from the main menu; the debug panel is built last so it covers every other panel.
    UIShop* shop = BuildUIShop(canvas);
    UICheat* cheat = BuildUICheat(canvas);
    // The menu is built early because the end-game screen needs it, before the shop and the debug
    // panel exist; its own panels are therefore linked in this second step.
    LinkMainMenu(menu, {.shop = shop, .rating = rating, .cheat = cheat, .modeUnlocked = modeUnlocked,
                        .leaderboard = leaderboard});

    UIPause* pause = BuildUIPause(canvas);

    BuildMatchController(hud, noInternet, endGame, menu);
    auto* keys = GameObject::Create("RallyKeys")->AddComponent<RallyKeys>();
    keys->Pause = Ref<UIPause>(pause);
    // Copied from the HUD as it stands now, so the HUD must already have its pause button.
    keys->PauseButton = hud->PauseButton;
}

// Only hands the builder over; the scene's objects are created when the scene manager runs it. The
// templates are registered first, so they are in place by then.
void RegisterGamePlayScene() {
    GamePlayTemplates::RegisterAll();
    SceneManager::RegisterScene("GamePlay", BuildGamePlayScene);
}
