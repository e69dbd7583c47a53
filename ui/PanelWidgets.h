#pragma once
// Small declarative pieces the in-game screens are built from: boxes, sprites, labels, slab
// buttons and the dimmed popup frame. Positions are canvas units from the parent's centre.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace PanelWidgets {

inline constexpr Color kInk = Color::FromRGBA(0x1F2541FF);
inline constexpr Color kCream = Color::FromRGBA(0xFFF4E0FF);
inline constexpr Color kShade{0.07f, 0.08f, 0.15f, 0.55f};
inline constexpr Color kDim{0.07f, 0.08f, 0.15f, 0.72f};

GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size);
// Fills the parent.
GameObject* Fill(const std::string& name, Transform* parent);
Image* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
              bool sliced = false);
// A plain colour rectangle that lets touches through.
Image* Panel(const std::string& name, Transform* parent, Color color, Vec2 pos, Vec2 size);

struct LabelStyle {
    int size = 56;
    Color color = kInk;
    bool bold = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};
Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size,
            LabelStyle style = {});

struct ButtonStyle {
    std::string sprite = "button_green";
    std::string label;
    int labelSize = 60;
    std::string icon;
};
Button* SlabButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const ButtonStyle& style);

// A popup panel (inactive): a full-screen dimmer that takes the touches behind it, holding the
// animated body "Root", a cream card of `size`.
GameObject* PopupFrame(const std::string& name, Transform* canvas, Vec2 size);

}  // namespace PanelWidgets
