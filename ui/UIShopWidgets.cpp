/*
 * Builds the shop's UI as trees of objects under a given parent. Box makes the placed rectangle,
 * Sprite and Label each put one component on such a box, and the button, popup and ribbon are
 * assembled from these. Sprites and labels refuse raycasts, so a touch goes through them to the
 * slab or panel behind; a piece that must stop touches turns that back on.
 */
#include "ui/UIShopWidgets.h"

#include "ui/EffectButtonCtrl2.h"

namespace ShopWidgets {

GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go)->SetSize(size).SetPosition(pos);
    return go;
}

Image* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
              bool sliced) {
    Image* image = Box(name, parent, pos, size)->AddComponent<Image>();
    image->sprite = sprite;
    if (sliced) image->type = Image::Type::Sliced;
    image->raycastTarget = false;
    return image;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size,
            LabelStyle style) {
    Text* label = Box(name, parent, pos, size)->AddComponent<Text>();
    label->text = text;
    label->fontSize = style.size;
    label->fontStyle = style.bold ? FontStyle::Bold : FontStyle::Regular;
    label->color = style.color;
    label->alignment = style.alignment;
    label->raycastTarget = false;
    return label;
}

Button* SlabButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const ButtonStyle& style) {
    GameObject* go = Box(name, parent, pos, size);
    Image* slab = go->AddComponent<Image>();
    slab->sprite = style.sprite;
    // rfind with position 0 matches only at the start, so this is a prefix test: names beginning
    // with "button_round" keep the plain image type.
    if (style.sprite.rfind("button_round", 0) != 0) slab->type = Image::Type::Sliced;
    Button* button = go->AddComponent<Button>();
    go->AddComponent<EffectButtonCtrl2>();
    const float lip = size.y * 0.04f;  // the slab's darker lip at the bottom
    const LabelStyle text{.size = style.labelSize, .color = Color::white()};
    if (!style.icon.empty() && style.label.empty()) {
        Sprite(style.iconName, go->transform(), style.icon, {0, lip}, {style.iconSize, style.iconSize});
    } else if (!style.icon.empty()) {
        // With width 400 and a 96 icon, the icon is centred at -122 and spans -170 to -74. The
        // label is centred at 53 and 234 wide, spanning -64 to 170. That leaves 30 at both ends
        // and 10 between them.
        Sprite(style.iconName, go->transform(), style.icon, {-size.x / 2 + 30 + style.iconSize / 2, lip},
               {style.iconSize, style.iconSize});
        Label(style.labelName, go->transform(), style.label, {(style.iconSize + 10) / 2, lip},
              {size.x - style.iconSize - 70, size.y}, text);
    } else if (!style.label.empty()) {
        Label(style.labelName, go->transform(), style.label, {0, lip}, {size.x - 40, size.y}, text);
    }
    return button;
}

GameObject* PopupFrame(const std::string& name, Transform* canvas, Vec2 size) {
    GameObject* panel = GameObject::Create(name, canvas);
    RectTransform::Ensure(panel)->Stretch();
    panel->AddComponent<Image>()->color = kDim;
    Image* card = Sprite("Root", panel->transform(), "panel_card", {0, 0}, size, true);
    // Sprite switched this off; with it on, the card takes its own touches instead of passing them
    // to the dimmer.
    card->raycastTarget = true;
    return panel;
}

Text* Ribbon(const std::string& name, Transform* card, const std::string& sprite, const std::string& title,
             float cardHeight) {
    // The centre lies 10 below the card's top edge, so for a card 1000 high the ribbon spans 405
    // to 575 and rises 75 above the edge at 500.
    Image* ribbon = Sprite(name, card, sprite, {0, cardHeight / 2 - 10}, {760, 170}, true);
    return Label("Title", ribbon->transform(), title, {0, 12}, {520, 110}, {.size = 64, .color = Color::white()});
}

}  // namespace ShopWidgets
