/*
 * Builds UI objects in code, layering the larger pieces on the smaller ones. Box creates and
 * places an object, Sprite and Label add a graphic to a Box, and SlabButton, StarRow and
 * PopupFrame combine these. Children are positioned from their parent's centre, and creation order
 * decides what lies on top.
 */
#include "ui/MainMenuWidgets.h"

#include "ui/EffectButtonCtrl2.h"

namespace MenuWidgets {

GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go)->SetSize(size).SetPosition(pos);
    return go;
}

GameObject* Fill(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go)->Stretch();
    return go;
}

Image* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
              bool sliced) {
    Image* image = Box(name, parent, pos, size)->AddComponent<Image>();
    image->sprite = sprite;
    if (sliced) image->type = Image::Type::Sliced;
    // Decoration must not take touches, or an icon or label would block the button image beneath
    // it.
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
    // This is a starts-with test: "button_round_white" keeps the plain image type, while
    // "button_green" is sliced so its corners keep their shape when stretched.
    if (style.sprite.rfind("button_round", 0) != 0) slab->type = Image::Type::Sliced;
    Button* button = go->AddComponent<Button>();
    go->AddComponent<EffectButtonCtrl2>();
    // Content is raised by this amount to look centred on the face; a height of 170 gives 6.8
    // units.
    const float lip = size.y * 0.04f;  // the slab's darker lip at the bottom
    if (!style.icon.empty() && style.label.empty()) {
        Sprite("Icon", go->transform(), style.icon, {0, lip}, {style.iconSize, style.iconSize});
    } else if (!style.icon.empty()) {
        // For a 600 wide button with a 100 icon, the icon spans -270 to -170. The label is 430
        // wide and centred at 55, so it spans -160 to 270, leaving a gap of 10 and a right margin
        // of 30.
        const float textWidth = size.x - style.iconSize - 70;
        Sprite("Icon", go->transform(), style.icon, {-size.x / 2 + 30 + style.iconSize / 2, lip},
               {style.iconSize, style.iconSize});
        Label("Label", go->transform(), style.label, {(style.iconSize + 10) / 2, lip}, {textWidth, size.y},
              LabelStyle{}.Size(style.labelSize).Tint(style.labelColor));
    } else if (!style.label.empty()) {
        Label("Label", go->transform(), style.label, {0, lip}, {size.x - 40, size.y},
              LabelStyle{}.Size(style.labelSize).Tint(style.labelColor));
    }
    return button;
}

GameObject* StarRow(const std::string& name, Transform* parent, Vec2 pos, float starSize, float gap,
                    const std::string& prefix, int firstIndex) {
    // Size 50 and gap 4 give a width of 266, with star centres at -108, -54, 0, 54 and 108.
    const float width = 5 * starSize + 4 * gap;
    GameObject* row = Box(name, parent, pos, {width, starSize});
    for (int i = 0; i < 5; ++i) {
        const Vec2 at{-width / 2 + starSize / 2 + static_cast<float>(i) * (starSize + gap), 0};
        Sprite("Empty" + std::to_string(i), row->transform(), "star_empty", at, {starSize, starSize});
        // Created after its empty twin and at the same spot, so hiding the filled star uncovers
        // the empty one. Only the filled names follow firstIndex; the empty ones run from 0.
        Sprite(prefix + std::to_string(i + firstIndex), row->transform(), "star_filled", at, {starSize, starSize});
    }
    return row;
}

GameObject* PopupFrame(const std::string& name, Transform* canvas, Vec2 size) {
    GameObject* panel = GameObject::Create(name, canvas);
    RectTransform::Ensure(panel)->Stretch();
    Image* dim = panel->AddComponent<Image>();
    dim->color = kDim;
    Image* card = Sprite("Root", panel->transform(), "panel_card", {0, 0}, size, true);
    // Sprite switches touches off, so they are switched back on for the card to take those that
    // land on it.
    card->raycastTarget = true;
    return panel;
}

}  // namespace MenuWidgets
