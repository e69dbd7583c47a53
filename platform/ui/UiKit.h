#pragma once
// The style-free blocks every UI tree is built from: a rectangle placed on its parent, a sprite
// and a text. Positions are canvas units from `anchor` of the parent (also the rectangle's own
// pivot: its centre unless given), y up. Sprites and texts let touches through; a widget that
// takes them adds its own Image or Button. Palettes and type sizes belong to whoever builds with
// it (the game's screens in ui/Widgets, the ad stand-ins their own).
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UiKit {

inline constexpr Vec2 kCentre{0.5f, 0.5f};

// An empty rectangle of `size` at `pos`.
GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Vec2 anchor = kCentre);
// An empty rectangle filling its parent.
GameObject* Fill(const std::string& name, Transform* parent);
// A sprite drawn as it is (or as `type` says).
Image* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
              Image::Type type = Image::Type::Simple, Vec2 anchor = kCentre);
// A 9-sliced sprite (cards, pills, ribbons, frames): corners keep their size.
Image* SlicedSprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
                    Vec2 anchor = kCentre);

struct TextStyle {
    int size;
    FontStyle font;
    Color color;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};
Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size,
            const TextStyle& style, Vec2 anchor = kCentre);

}  // namespace UiKit
