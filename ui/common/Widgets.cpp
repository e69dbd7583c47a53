/*
 * Builds the shared widgets by creating a box or fill, adding components to it and placing child
 * sprites and labels inside. Functions return the component or object the caller goes on to wire
 * up. Child positions are worked out from the size passed in, so they are fixed at build time and
 * do not follow a later resize.
 */
#include "ui/common/Widgets.h"

#include <algorithm>

#include "ui/common/EffectButtonCtrl2.h"

namespace Widgets {

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size,
            LabelStyle style) {
    return UiKit::Label(name, parent, text, pos, size,
                        {.size = style.size,
                         .font = style.bold ? FontStyle::Bold : FontStyle::Regular,
                         .color = style.color,
                         .alignment = style.alignment});
}

Button* SlabButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const ButtonStyle& style) {
    GameObject* go = Box(name, parent, pos, size);
    Image* slab = go->AddComponent<Image>();
    slab->SetSprite(style.sprite);
    // rfind with position 0 tests for a prefix: round art keeps its plain image type, since
    // slicing would distort it.
    if (style.sprite.rfind("button_round", 0) != 0) slab->SetType(Image::Type::Sliced);
    Button* button = go->AddComponent<Button>();
    if (style.pressEffect) go->AddComponent<EffectButtonCtrl2>();

    Transform* t = go->transform();
    // A slab 170 high raises its content by 6.8 units.
    const float lip = size.y * 0.04f;
    // A height of 170 gives an icon of 93.5; a height of 200 would give 110 and is capped at 96.
    const float iconSize = style.iconSize > 0 ? style.iconSize : std::min(size.y * 0.55f, 96.f);
    const LabelStyle text{.size = style.labelSize, .color = style.labelColor};
    // Four cases: icon alone, icon with label, label alone, or a bare slab when both are empty.
    if (!style.icon.empty() && style.label.empty()) {
        Sprite(style.iconName, t, style.icon, {0, lip}, {iconSize, iconSize});
    } else if (!style.icon.empty()) {
        // The icon's left edge sits 30 units inside the slab. For a 600 by 170 slab its centre is
        // at -300 + 30 + 46.75 = -223.25.
        Sprite(style.iconName, t, style.icon, {-size.x / 2 + 30 + iconSize / 2, lip}, {iconSize, iconSize});
        // The 70 units are the 30 left of the icon, a gap of 10 and 30 at the right end. In the
        // same slab the label is 436.5 wide around 51.75, so it runs from -166.5 to 270, while the
        // icon ends at -176.5.
        Label(style.labelName, t, style.label, {(iconSize + 10) / 2, lip}, {size.x - iconSize - 70, size.y}, text);
    } else if (!style.label.empty()) {
        Label(style.labelName, t, style.label, {0, lip}, {size.x - 40, size.y}, text);
    }
    return button;
}

Image* AddHitArea(GameObject* widget, Vec2 minSize) {
    const Vec2 own = RectTransform::Ensure(widget)->size();
    // Each axis is raised on its own: a 200 by 60 widget with a minimum of 140 by 140 gets an area
    // of 200 by 140.
    Image* area = Box("HitArea", widget->transform(), {0, 0}, {std::max(own.x, minSize.x), std::max(own.y, minSize.y)})
                      ->AddComponent<Image>();
    area->SetColor(Color::clear());
    // Placed before the widget's other children, so that they stay later in the sibling order.
    area->transform()->SetAsFirstSibling();
    return area;
}

GameObject* TopPill(const std::string& name, Transform* parent, const std::string& text, Vec2 size, float fromTop,
                    const PillStyle& style) {
    GameObject* pill = GameObject::Create(name, parent);
    // Anchor and pivot are both at the top centre, so the position is the distance from the
    // parent's top edge to the pill's own top edge.
    RectTransform::Ensure(pill)->SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetSize(size).SetPosition({0, -fromTop});
    Image* background = pill->AddComponent<Image>();
    background->SetSprite(style.sprite).SetType(Image::Type::Sliced);
    // Only alpha changes; the label is a separate graphic and keeps its full opacity.
    background->color.a = style.opacity;
    background->raycastTarget = false;

    Text* label = Fill(style.labelName, pill->transform())->AddComponent<Text>();
    RectTransform::Ensure(label->gameObject())->Stretch(style.padding, style.padding, 0, 0);
    label->SetText(text)
        .SetFont(style.label.bold ? FontStyle::Bold : FontStyle::Regular, style.label.size)
        .SetAlignment(style.label.alignment)
        .SetColor(style.label.color);
    label->raycastTarget = false;
    return pill;
}

Toggle* Switch(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    GameObject* go = Box(name, parent, pos, size);
    go->AddComponent<Image>()->SetSprite("toggle_off");
    Image* on = Sprite("On", go->transform(), "toggle_on", {0, 0}, size);
    Toggle* toggle = go->AddComponent<Toggle>();
    // The toggle drives only the "On" sprite; the "off" image on the object itself stays
    // underneath.
    toggle->graphic = Ref<Graphic>(on);
    return HitArea(toggle);
}

GameObject* StarRow(const std::string& name, Transform* parent, Vec2 pos, const StarRowStyle& style) {
    const float step = style.starSize + style.gap;
    // Five stars and the four gaps between them: the defaults give 5 * 50 + 4 * 4 = 266.
    const float width = 5 * style.starSize + 4 * style.gap;
    GameObject* row = Box(name, parent, pos, {width, style.starSize});
    const Vec2 star{style.starSize, style.starSize};
    for (int i = 0; i < 5; ++i) {
        // With the defaults the centres are -108, -54, 0, 54 and 108, symmetric about the row's
        // centre.
        const Vec2 at{-width / 2 + style.starSize / 2 + static_cast<float>(i) * step, 0};
        Sprite("Empty" + std::to_string(i), row->transform(), "star_empty", at, star);
        // firstIndex shifts only the filled stars' names; the empty ones are always Empty0 to
        // Empty4.
        Sprite(style.prefix + std::to_string(i + style.firstIndex), row->transform(), "star_filled", at, star);
    }
    return row;
}

GameObject* PopupFrame(const std::string& name, Transform* canvas, Vec2 size) {
    GameObject* panel = Fill(name, canvas);
    panel->AddComponent<Image>()->SetColor(kDim);
    // RootOf finds the body by this name, so the two must change together.
    Image* card = SlicedSprite("Root", panel->transform(), "panel_card", {0, 0}, size);
    card->raycastTarget = true;  // a touch on the card is not a touch on the dimmer
    return panel;
}

Text* Ribbon(const std::string& name, Transform* card, const std::string& sprite, const std::string& title,
             float cardHeight) {
    // The centre lies 10 units below the card's top edge. On a card 1000 high the ribbon spans 405
    // to 575 and so stands 75 above the card.
    Image* ribbon = SlicedSprite(name, card, sprite, {0, cardHeight / 2 - 10}, {760, 170});
    return Label("Title", ribbon->transform(), title, {0, 12}, {520, 110}, {.size = 64, .color = kWhite});
}

}  // namespace Widgets
