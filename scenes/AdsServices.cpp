/*
 * Puts the three ad components on one object and hangs a debug canvas with a text label under it,
 * then hands canvas and label to the direct adapter.
 */
#include "scenes/AdsServices.h"

#include "ads/AdsMAXHelper.h"
#include "ads/AdsManager.h"
#include "ads/GoogleAdsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

GameObject* CreateAdsServices() {
    GameObject* go = GameObject::Create("AdsManager");
    go->AddComponent<AdsManager>();
    go->AddComponent<AdsMAXHelper>();
    auto* direct = go->AddComponent<GoogleAdsManager>();

    GameObject* canvas = GameObject::Create("GoogleAdsDebugCanvas", go->transform());
    canvas->AddComponent<Canvas>()->sortingOrder = CanvasLayer::kAdsDebug;
    GameObject* label = GameObject::Create("DebugText", canvas->transform());
    RectTransform::Ensure(label)->Stretch(40, 40, 120, 120);
    auto* text = label->AddComponent<Text>();
    text->SetFont(FontStyle::Regular, 30).SetColor(Color::white()).SetAlignment(TextAnchor::UpperLeft);
    // The label stretches over nearly the whole canvas, so as a raycast target it would take
    // touches meant for what lies below.
    text->raycastTarget = false;
    direct->CanvasGo = Ref<GameObject>(canvas);
    direct->DebugText = Ref<Text>(text);
    return go;
}
