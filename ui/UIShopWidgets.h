#pragma once
// Declarative pieces the shop and the debug panel are built from. Positions are canvas units from
// the parent's centre (y up).
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ShopWidgets {

// The art's palette.
inline constexpr Color kInk = Color::FromRGBA(0x1F2541FF);
inline constexpr Color kGrey = Color::FromRGBA(0x5E6678FF);
inline constexpr Color kYellow = Color::FromRGBA(0xFFD23FFF);
inline constexpr Color kDim{0.07f, 0.08f, 0.15f, 0.72f};

GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size);
Image* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
              bool sliced = false);

struct LabelStyle {
    int size = 56;
    Color color = kInk;
    bool bold = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};
Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size,
            LabelStyle style = {});

struct ButtonStyle {
    std::string sprite{};        // a wide slab is 9-sliced, a round one is not
    std::string label{};         // empty: none
    std::string labelName = "Label";
    int labelSize = 60;
    std::string icon{};          // left of the label, or alone and centred
    std::string iconName = "Icon";
    float iconSize = 96;
};
// A slab with a press effect.
Button* SlabButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const ButtonStyle& style);

// A popup panel: a full-screen dimmer taking every touch behind it (the panel object, left
// inactive by the caller) holding "Root", a card of `size`.
GameObject* PopupFrame(const std::string& name, Transform* canvas, Vec2 size);
// A title ribbon across the top of a card.
Text* Ribbon(const std::string& name, Transform* card, const std::string& sprite, const std::string& title,
             float cardHeight);

}  // namespace ShopWidgets
