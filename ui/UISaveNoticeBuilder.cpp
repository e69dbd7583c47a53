#include "ui/UISaveNoticeBuilder.h"

#include "platform/engine/ObjectQueries.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UISaveNotice.h"

namespace {
constexpr int kSortingOrder = 31000;  // above the house ads (30000)
// A slim pill on the top edge, above the screens' own top rows (level badge, panel titles) and
// the sky over the court: it hides nothing the player needs and never the racket.
constexpr Vec2 kSize{460, 50};
constexpr float kFromTop = 4;
}  // namespace

UISaveNotice* BuildSaveNotice() {
    if (auto* existing = FindFirstObjectOfType<UISaveNotice>(true)) return existing;
    GameObject* root = GameObject::Create("UISaveNotice");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    Object::DontDestroyOnLoad(root);
    auto* notice = root->AddComponent<UISaveNotice>();

    GameObject* box = GameObject::Create("SaveNoticeGo", root->transform());
    RectTransform::Ensure(box)->SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize(kSize).SetPosition({0, -kFromTop});
    Image* background = box->AddComponent<Image>();
    background->SetSprite("panel_dark").SetType(Image::Type::Sliced);
    background->color.a = 0.88f;
    background->raycastTarget = false;

    GameObject* label = GameObject::Create("SaveNoticeText", box->transform());
    RectTransform::Ensure(label)->Stretch(16, 16, 0, 0);
    Text* text = label->AddComponent<Text>();
    text->SetText(UISaveNotice::kMessage).SetColor(Color::white()).SetAlignment(TextAnchor::MiddleCenter);
    text->fontSize = 32;
    text->raycastTarget = false;

    box->SetActive(false);
    notice->NoticeGo = Ref<GameObject>(box);
    return notice;
}
