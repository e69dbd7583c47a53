/*
 * Builds panel pieces as UI objects, from plain boxes up to labelled buttons and popup frames. The
 * larger builders go through Box, Fill, Sprite and Label, so size, position and touch settings are
 * decided there. Each call creates a new object under the given parent and returns it, or its main
 * component, for the caller to wire up.
 */
#include "ui/PanelWidgets.h"

#include <algorithm>

#include "ui/EffectButtonCtrl2.h"

namespace PanelWidgets {

GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    auto* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go)->SetSize(size).SetPosition(pos);
    return go;
}

GameObject* Fill(const std::string& name, Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go)->Stretch();
    return go;
}

Image* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
              bool sliced) {
    auto* image = Box(name, parent, pos, size)->AddComponent<Image>();
    image->SetSprite(sprite);
    if (sliced) image->SetType(Image::Type::Sliced);
    image->raycastTarget = false;
    return image;
}

Image* Panel(const std::string& name, Transform* parent, Color color, Vec2 pos, Vec2 size) {
    auto* image = Box(name, parent, pos, size)->AddComponent<Image>();
    image->SetColor(color);
    // A plain colour area is only backdrop, so touches pass through it.
    image->raycastTarget = false;
    return image;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size,
            LabelStyle style) {
    auto* label = Box(name, parent, pos, size)->AddComponent<Text>();
    label->SetText(text)
        .SetFont(style.bold ? FontStyle::Bold : FontStyle::Regular, style.size)
        .SetAlignment(style.alignment)
        .SetColor(style.color);
    label->raycastTarget = false;
    return label;
}

Button* SlabButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const ButtonStyle& style) {
    GameObject* go = Box(name, parent, pos, size);
    go->AddComponent<Image>()->SetSprite(style.sprite).SetType(Image::Type::Sliced);
    auto* button = go->AddComponent<Button>();
    // The slab's lip is at the bottom: lift the content so it sits on the face.
    const float lift = 6;
    const bool both = !style.icon.empty() && !style.label.empty();
    // The icon follows the button's height up to a cap: a height of 170 gives 93.5, while 200
    // would give 110 and is held at 96.
    const float iconSize = std::min(size.y * 0.55f, 96.f);
    if (!style.icon.empty()) {
        const float x = both ? -size.x / 2 + 30 + iconSize / 2 : 0;
        Sprite("Icon", go->transform(), style.icon, {x, lift}, {iconSize, iconSize});
    }
    if (!style.label.empty()) {
        // The label is centred in the space right of the icon. On a 600x170 button, left is 123.5,
        // so the label is 436.5 wide and centred at 61.75. It spans -156.5 to 280, which is 20
        // clear of the icon's edge at -176.5 and 20 from the button's right edge.
        const float left = both ? iconSize + 30 : 0;
        Label("Label", go->transform(), style.label, {left / 2, lift}, {size.x - left - 40, size.y - 30},
              {.size = style.labelSize, .color = Color::white()});
    }
    go->AddComponent<EffectButtonCtrl2>();
    return button;
}

GameObject* PopupFrame(const std::string& name, Transform* canvas, Vec2 size) {
    auto* panel = Fill(name, canvas);
    panel->AddComponent<Image>()->SetColor(kDim);
    // The card is a separate child of the full-screen dimmer, so it can be moved or scaled without
    // affecting the dimming.
    auto* root = Box("Root", panel->transform(), {0, 0}, size);
    root->AddComponent<Image>()->SetSprite("panel_card").SetType(Image::Type::Sliced);
    // The popup is returned inactive, so the caller can fill "Root" unseen and must activate the
    // panel to show it.
    panel->SetActive(false);
    return panel;
}

}  // namespace PanelWidgets
