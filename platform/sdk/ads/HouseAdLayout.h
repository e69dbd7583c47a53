/*
 * Inline helpers that create a child object, place it in its parent and, for Sprite and Label, add
 * the graphic. Sprite and Label build on Box, and Box on Place, so one placement rule holds for
 * them all.
 */
#pragma once
// Small builders shared by the house-ad panel and the banner strips.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace HouseAdLayout {
inline constexpr Color kInk = Color::FromRGBA(0x2b2d42ff);
inline constexpr Color kNight = Color::FromRGBA(0x101828f7);
inline constexpr Color kMuted = Color::FromRGBA(0x98a2b3ff);

// A fixed-size object placed at `pos` from `anchor` of its parent.
inline RectTransform* Place(GameObject* go, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    RectTransform* rt = RectTransform::Ensure(go);
    rt->SetAnchor(anchor).SetPivot(pivot).SetSize(size).SetPosition(pos);
    return rt;
}

// The anchor doubles as pivot: with {1, 1} and pos {0, 0} the box's top right corner meets the
// parent's.
inline GameObject* Box(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    Place(go, anchor, anchor, pos, size);
    return go;
}

inline Image* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 anchor, Vec2 pos,
                     Vec2 size, Image::Type type = Image::Type::Simple) {
    Image* img = Box(name, parent, anchor, pos, size)->AddComponent<Image>();
    img->SetSprite(sprite).SetType(type);
    // Sprites and labels are decoration and let taps through; a caller that wants one tappable
    // must turn this back on.
    img->raycastTarget = false;
    return img;
}

inline Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 anchor, Vec2 pos,
                   Vec2 size, int fontSize, FontStyle style, Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = Box(name, parent, anchor, pos, size)->AddComponent<Text>();
    t->SetText(text).SetFont(style, fontSize).SetColor(color).SetAlignment(align);
    t->raycastTarget = false;
    return t;
}
}  // namespace HouseAdLayout
