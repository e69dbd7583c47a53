/*
 * Assembles the boot objects in code and wires them together. The two screen builders create the
 * widgets first, then store handles to them in the Ref fields through which the owning component
 * reaches them later. What outlives the boot scene is settled by SingletonMono, which keeps a
 * registered component's object only if it has no parent.
 */
#include "boot/InitScene.h"

#include "analytics/AnalyticService.h"
#include "analytics/FirebaseManager.h"
#include "boot/GameService.h"
#include "boot/UILoading.h"
#include "data/GameConfigManager.h"
#include "data/ProgressionMapManager.h"
#include "platform/engine/Settings.h"
#include "platform/ui/Canvas.h"
#include "profile/UserDataService.h"
#include "services/ATTService.h"
#include "services/FacebookManager.h"
#include "services/LocalPushService.h"
#include "services/RatingService.h"
#include "ui/Widgets.h"

using namespace Widgets;

namespace {
// Creates the object without a parent, which SingletonMono's Awake requires before it calls
// DontDestroyOnLoad.
template <class T>
T* Service(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

// The ad-loading cover sits on the boot service's own canvas, above every panel of the game.
constexpr int kCoverSortingOrder = 1000;
// Below the cover's 1000, so a cover raised during boot is drawn over the loading screen.
constexpr int kLoadingSortingOrder = 900;
}  // namespace

void BuildBootServices() {
    // Precedes the profile service: its Awake loads the shop and game tables and installs the
    // ProfileTables hooks the profile reads.
    Service<GameConfigManager>("GameConfigManager");
    Service<UserDataService>("UserDataService");
    Service<ProgressionMapManager>("ProgressionMapManager");
    Service<FirebaseManager>("FirebaseManager");
    Service<AnalyticService>("AnalyticService");
    Service<RatingService>("RatingService");
    Service<ATTService>("ATTService");
    Service<LocalPushService>("LocalPushService");
    Service<FacebookManager>("FacebookManager");
}

GameService* BuildGameService() {
    GameObject* go = GameObject::Create("GameService");
    GameService* service = go->AddComponent<GameService>();
    service->IsDebug = Settings::GetBool("is_debug");

    // A child of the service's object, so the cover survives scene loads together with the service
    // that holds its Ref.
    Canvas* canvas = GameObject::Create("AdsLoadingCanvas", go->transform())->AddComponent<Canvas>();
    canvas->sortingOrder = kCoverSortingOrder;
    GameObject* cover = Fill("AdsLoadingGo", canvas->transform());
    cover->AddComponent<Image>()->color = kDim;  // takes every touch while up
    Image* card = SlicedSprite("Card", cover->transform(), "panel_card", {0, 0}, {640, 300});
    Label("LoadingText", card->transform(), "Loading…", {0, 10}, {560, 120}, {.size = 64});
    cover->SetActive(false);
    service->AdsLoadingGo = Ref<GameObject>(cover);
    return service;
}

UILoading* BuildLoadingScreen() {
    GameObject* go = GameObject::Create("UILoading");
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = kLoadingSortingOrder;
    Transform* root = go->transform();
    Image* bg = Sprite("Background", root, std::string(loading_art::kBackground), {0, 0}, Canvas::kReferenceResolution);
    bg->raycastTarget = true;  // nothing below the loading screen takes a touch
    RectTransform::Ensure(bg->gameObject())->Stretch();
    bg->backdrop = true;  // fills a tall phone or a tablet
    Sprite("Logo", root, std::string(loading_art::kLogo), {0, 380}, {960, 420});

    SlicedSprite("ProgressFrame", root, std::string(loading_art::kFrame), {0, -520}, {760, 72});
    // Centred on the frame but 24 units narrower and 20 less tall, which leaves a border of 12 at
    // the sides and 10 above and below.
    Image* fill = Sprite("ProgressFill", root, std::string(loading_art::kFill), {0, -520}, {736, 52});
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0;
    Text* percent = Label("PercentText", root, "", {0, -420}, {600, 100}, {.size = 72, .color = kWhite});
    Text* version = Label("VersionText", root, "", {0, -880}, {800, 60}, {.size = 40, .color = kCream, .bold = false});

    // A plain Component, not a SingletonMono, so nothing here keeps it across loads although its
    // object has no parent.
    UILoading* loading = go->AddComponent<UILoading>();
    loading->PercentText = Ref<Text>(percent);
    loading->VersionText = Ref<Text>(version);
    loading->ProgressFill = Ref<Image>(fill);
    return loading;
}
