/*
 * Creates the long-lived services, each on a separate top-level object, and then the boot service
 * with its ad-loading cover. The cover is built in full, switched off and handed to the boot
 * service as a reference, so showing it later only means activating one object.
 */
#include "scenes/InitScene.h"

#include "analytics/AnalyticService.h"
#include "analytics/FirebaseManager.h"
#include "boot/GameService.h"
#include "data/GameConfigManager.h"
#include "data/ProgressionMapManager.h"
#include "platform/engine/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayers.h"
#include "profile/UserDataService.h"
#include "services/ATTService.h"
#include "services/FacebookManager.h"
#include "services/LocalPushService.h"
#include "services/RatingService.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

namespace {
// T must be a component type. No parent is passed, which keeps the object at the top level;
// nesting it would tie its lifetime to another object.
template <class T>
T* Service(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}
}  // namespace

void BuildBootServices() {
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

    // The ad-loading cover sits on the boot service's own canvas, above every panel of the game.
    Canvas* canvas = GameObject::Create("AdsLoadingCanvas", go->transform())->AddComponent<Canvas>();
    canvas->sortingOrder = CanvasLayer::kAdsLoadingCover;
    GameObject* cover = Fill("AdsLoadingGo", canvas->transform());
    cover->AddComponent<Image>()->color = kDim;  // takes every touch while up
    // Card and text are descendants of the cover, so the single SetActive call below hides them
    // together with the dimmed background.
    Image* card = SlicedSprite("Card", cover->transform(), "panel_card", {0, 0}, {640, 300});
    Label("LoadingText", card->transform(), "Loading…", {0, 10}, {560, 120}, {.size = 64});
    cover->SetActive(false);
    service->AdsLoadingGo = Ref<GameObject>(cover);
    return service;
}
