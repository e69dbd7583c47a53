#include "scenes/Scenes.h"

#include "core/MessageBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "scenes/AdsServices.h"
#include "scenes/GamePlayScene.h"
#include "scenes/InitScene.h"
#include "services/LocationService.h"
#include "ui/loading/UILoadingBuilder.h"
#include "ui/savenotice/UISaveNoticeBuilder.h"

namespace {
// The boot scene: the long-lived services start here and survive into the gameplay scene.
void BuildInit(Scene&) {
    // The log switch is part of the scene's settings: on before any service wakes, or never.
    Debug::SetEnabled(Settings::GetBool("is_debug"));
    GameObject::Create("MessageBus")->AddComponent<MessageBus>();
    CreateAdsServices();
    GameObject::Create("LocationService")->AddComponent<LocationService>();
    BuildBootServices();
    BuildGameService();
    BuildLoadingScreen();
    BuildSaveNotice();
}
}  // namespace

void RegisterGameScenes() {
    SceneManager::RegisterScene("Init", BuildInit);
    RegisterGamePlayScene();
}
