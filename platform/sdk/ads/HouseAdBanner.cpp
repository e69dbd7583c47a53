/*
 * Builds a banner strip on a canvas of its own and keeps it sized and placed as its settings
 * change. Create makes the objects, lays them out and leaves the whole canvas inactive until
 * SetVisible turns it on. SetSizeDp and SetBottom store their value and run Layout again, which
 * converts dp to canvas units and refits the icon and label to the strip's height.
 */
#include "platform/sdk/ads/HouseAdBanner.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/sdk/ads/AdStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayers.h"
#include "platform/ui/UiKit.h"

namespace {
constexpr float kPhoneCanvasDp = 360, kTabletCanvasDp = 768;
}

// On a canvas 1080 units wide a phone gets 1080 / 360 = 3 units per dp, so a 320x50 strip becomes
// 960x150; a tablet gets about 1.4.
float HouseAdBanner::UnitsPerDp() {
    return Canvas::kReferenceResolution.x / (AdStandIn::IsTablet() ? kTabletCanvasDp : kPhoneCanvasDp);
}

HouseAdBanner* HouseAdBanner::Create(const std::string& name, Vec2 sizeDp) {
    GameObject* root = GameObject::Create(name + "Canvas");
    root->AddComponent<Canvas>()->sortingOrder = CanvasLayer::kBannerAd;
    Object::DontDestroyOnLoad(root);
    auto* banner = root->AddComponent<HouseAdBanner>();
    banner->sizeDp_ = sizeDp;

    GameObject* strip = GameObject::Create(name, root->transform());
    auto* background = strip->AddComponent<Image>();
    background->SetColor(Color::clear());
    banner->strip_ = Ref<GameObject>(strip);
    banner->background_ = Ref<Image>(background);

    // The creative: one of the game's own promotions, a tap target of its own.
    GameObject* creative = GameObject::Create("BannerCreative", strip->transform());
    RectTransform::Ensure(creative)->Stretch(6, 6, 6, 6);
    creative->AddComponent<Image>()->SetSprite("panel_dark").SetType(Image::Type::Sliced);
    auto* tap = creative->AddComponent<Button>();
    tap->keyFocus = false;  // menu keys never land on an ad
    // The callback is looked up at the tap, so it can be set or replaced after Create; with none
    // set the tap does nothing.
    tap->onClick.AddListener(banner, [banner] {
        if (banner->onClick) banner->onClick();
    });
    GameObject* icon = GameObject::Create("Icon", creative->transform());
    RectTransform::Ensure(icon)->SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f});
    icon->AddComponent<Image>()->SetSprite("avatar_ginger").preserveAspect = true;
    icon->GetComponent<Image>()->raycastTarget = false;
    auto* text = UiKit::Fill("Label", creative->transform())->AddComponent<Text>();
    text->SetText("New rivals every week!").SetColor(Color::white()).SetAlignment(TextAnchor::MiddleLeft);
    text->fontStyle = FontStyle::Bold;
    text->raycastTarget = false;

    banner->Layout();
    root->SetActive(false);
    return banner;
}

void HouseAdBanner::Layout() {
    GameObject* strip = strip_.Get();
    if (!strip) return;
    const float k = UnitsPerDp();
    const Vec2 size{sizeDp_.x * k, sizeDp_.y * k};
    // Anchor and pivot are the same point, so position zero puts the strip flush with the chosen
    // edge whatever its size.
    const Vec2 anchor{0.5f, bottom_ ? 0.f : 1.f};
    RectTransform::Ensure(strip)->SetAnchor(anchor).SetPivot(anchor).SetSize(size).SetPosition({0, 0});
    if (Transform* icon = strip->transform()->Find("BannerCreative/Icon")) {
        const float side = size.y - 12;
        RectTransform::Ensure(icon->gameObject())->SetSize({side, -12}).SetPosition({12, 0});
    }
    if (Transform* label = strip->transform()->Find("BannerCreative/Label")) {
        auto* rt = RectTransform::Ensure(label->gameObject());
        // The left inset clears the icon: for a strip 150 high the icon is 138 wide and starts at
        // 12, and the label starts at 162.
        rt->Stretch(size.y + 12, 24, 0, 0);
        // The same strip gets size 40 (40.5 cut to a whole number); low strips stop at 16.
        label->gameObject()->GetComponent<Text>()->fontSize = std::max(16, static_cast<int>(size.y * 0.27f));
    }
}

void HouseAdBanner::SetSizeDp(Vec2 sizeDp) {
    sizeDp_ = sizeDp;
    Layout();
}

void HouseAdBanner::SetBottom(bool bottom) {
    bottom_ = bottom;
    Layout();
}

void HouseAdBanner::SetBackground(Color color) {
    if (Image* bg = background_.Get()) bg->color = color;
}

void HouseAdBanner::SetVisible(bool visible) {
    if (gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
}

bool HouseAdBanner::visible() const { return gameObject()->activeInHierarchy(); }

// Lets go of whatever the callback captured.
void HouseAdBanner::OnDestroy() { onClick = nullptr; }
