/*
 * Builds the loading screen as a root object with its own canvas, so it needs no parent and its
 * sorting order is set apart from other canvases. The texts and the bar start empty, and the
 * UILoading component receives references to them.
 */
#include "ui/loading/UILoadingBuilder.h"

#include "boot/UILoading.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayers.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

UILoading* BuildLoadingScreen() {
    GameObject* go = GameObject::Create("UILoading");
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = CanvasLayer::kLoading;
    Transform* root = go->transform();
    Image* bg = Sprite("Background", root, std::string(loading_art::kBackground), {0, 0}, Canvas::kReferenceResolution);
    bg->raycastTarget = true;  // nothing below the loading screen takes a touch
    RectTransform::Ensure(bg->gameObject())->Stretch();
    bg->backdrop = true;  // fills a tall phone or a tablet
    Sprite("Logo", root, std::string(loading_art::kLogo), {0, 380}, {960, 420});

    SlicedSprite("ProgressFrame", root, std::string(loading_art::kFrame), {0, -520}, {760, 72});
    // 736 by 52 inside a frame of 760 by 72 leaves a border of 12 units at the sides and 10 above
    // and below.
    Image* fill = Sprite("ProgressFill", root, std::string(loading_art::kFill), {0, -520}, {736, 52});
    fill->type = Image::Type::Filled;
    // A filled image draws only this share of itself, so the bar starts empty at full size.
    fill->fillAmount = 0;
    Text* percent = Label("PercentText", root, "", {0, -420}, {600, 100}, {.size = 72, .color = kWhite});
    Text* version = Label("VersionText", root, "", {0, -880}, {800, 60}, {.size = 40, .color = kCream, .bold = false});

    UILoading* loading = go->AddComponent<UILoading>();
    loading->PercentText = Ref<Text>(percent);
    loading->VersionText = Ref<Text>(version);
    loading->ProgressFill = Ref<Image>(fill);
    return loading;
}
