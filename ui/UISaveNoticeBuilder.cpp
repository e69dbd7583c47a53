#include "ui/UISaveNoticeBuilder.h"

#include "platform/engine/ObjectQueries.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UISaveNotice.h"

namespace {
constexpr int kSortingOrder = 31000;  // above the house ads (30000)
constexpr Vec2 kSize{820, 104};
constexpr float kFromBottom = 260;  // clear of a bottom banner and the home screen's tab bar
}  // namespace

UISaveNotice* BuildSaveNotice() {
    if (auto* existing = FindFirstObjectOfType<UISaveNotice>(true)) return existing;
    GameObject* root = GameObject::Create("UISaveNotice");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    Object::DontDestroyOnLoad(root);
    auto* notice = root->AddComponent<UISaveNotice>();

    GameObject* box = GameObject::Create("SaveNoticeGo", root->transform());
    RectTransform::Ensure(box)->SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize(kSize).SetPosition({0, kFromBottom});
    Image* background = box->AddComponent<Image>();
    background->SetSprite("panel_dark").SetType(Image::Type::Sliced);
    background->color.a = 0.88f;
    background->raycastTarget = false;

    GameObject* label = GameObject::Create("SaveNoticeText", box->transform());
    RectTransform::Ensure(label)->Stretch(28, 28, 0, 0);
    Text* text = label->AddComponent<Text>();
    text->SetText(UISaveNotice::kMessage).SetColor(Color::white()).SetAlignment(TextAnchor::MiddleCenter);
    text->fontSize = 40;
    text->raycastTarget = false;

    box->SetActive(false);
    notice->NoticeGo = Ref<GameObject>(box);
    return notice;
}
