#include "boot/Scenes.h"

#include "ads/AdsServices.h"
#include "core/MessageBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {
// The boot scene: the long-lived services start here and survive into the gameplay scene.
void BuildInit(Scene&) {
    GameObject::Create("MessageBus")->AddComponent<MessageBus>();
    CreateAdsServices();
}
}  // namespace

void RegisterGameScenes() { SceneManager::RegisterScene("Init", BuildInit); }
