#include "ui/savenotice/UISaveNoticeBuilder.h"

#include "platform/engine/ObjectQueries.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayers.h"
#include "ui/savenotice/UISaveNotice.h"
#include "ui/common/Widgets.h"

namespace {
// A slim pill on the top edge, above the screens' own top rows (level badge, panel titles) and
// the sky over the court: it hides nothing the player needs and never the racket.
constexpr Vec2 kSize{460, 50};
constexpr float kFromTop = 4;
}  // namespace

UISaveNotice* BuildSaveNotice() {
    if (auto* existing = FindFirstObjectOfType<UISaveNotice>(true)) return existing;
    GameObject* root = GameObject::Create("UISaveNotice");
    root->AddComponent<Canvas>()->sortingOrder = CanvasLayer::kSaveNotice;
    Object::DontDestroyOnLoad(root);
    auto* notice = root->AddComponent<UISaveNotice>();

    GameObject* box = Widgets::TopPill("SaveNoticeGo", root->transform(), UISaveNotice::kMessage, kSize, kFromTop,
                                       {.labelName = "SaveNoticeText"});
    box->SetActive(false);
    notice->NoticeGo = Ref<GameObject>(box);
    return notice;
}
