/*
 * Builds UI objects in layers: Box creates and places a rectangle, Sprite and Label each put their
 * component on one, and SlicedSprite is Sprite with the type fixed.
 */
#include "platform/ui/UiKit.h"

namespace UiKit {

GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor) {
    GameObject* go = GameObject::Create(name, parent);
    // Anchor and pivot are the same point, so with anchor (0, 1) a pos of (10, -10) puts the
    // top-left corner 10 right of and 10 below the parent's.
    RectTransform::Ensure(go)->SetAnchor(anchor).SetPivot(anchor).SetSize(size).SetPosition(pos);
    return go;
}

GameObject* Fill(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go)->Stretch();
    return go;
}

Image* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
              Image::Type type, Vec2 anchor) {
    Image* image = Box(name, parent, pos, size, anchor)->AddComponent<Image>();
    image->SetSprite(sprite).SetType(type);
    image->raycastTarget = false;
    return image;
}

Image* SlicedSprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
                    Vec2 anchor) {
    return Sprite(name, parent, sprite, pos, size, Image::Type::Sliced, anchor);
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size,
            const TextStyle& style, Vec2 anchor) {
    // Text wraps by default, so size.x is also the width at which the label breaks into lines.
    Text* label = Box(name, parent, pos, size, anchor)->AddComponent<Text>();
    label->SetText(text).SetFont(style.font, style.size).SetAlignment(style.alignment).SetColor(style.color);
    label->raycastTarget = false;
    return label;
}

}  // namespace UiKit
