#include "boot/Scenes.h"

#include "ads/AdsServices.h"
#include "core/MessageBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "services/LocationService.h"

namespace {
// The boot scene: the long-lived services start here and survive into the gameplay scene.
void BuildInit(Scene&) {
    GameObject::Create("MessageBus")->AddComponent<MessageBus>();
    CreateAdsServices();
    GameObject::Create("LocationService")->AddComponent<LocationService>();
}
}  // namespace

void RegisterGameScenes() { SceneManager::RegisterScene("Init", BuildInit); }
