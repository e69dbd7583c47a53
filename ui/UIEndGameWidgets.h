#pragma once
// Small declarative pieces the end-of-game screen and its popups are built from: sprites,
// labels, slab buttons with a label and a press effect, and the dimmed popup frame.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace EndGameWidgets {

// Palette shared with the art.
inline constexpr Color kInk = Color::FromRGBA(0x1F2541FF);
inline constexpr Color kCream = Color::FromRGBA(0xFFF4E0FF);
inline constexpr Color kYellow = Color::FromRGBA(0xFFD23FFF);
inline constexpr Color kGreyDark = Color::FromRGBA(0x5E6678FF);
inline constexpr Color kDim{0.07f, 0.08f, 0.15f, 0.72f};

// A fixed-size object centred at `pos` (canvas units from the parent's centre).
GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size);
// A sprite (9-sliced when `sliced`).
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
    std::string sprite = "button_green";
    std::string label;        // empty: no label
    int labelSize = 60;
    std::string icon;         // optional glyph left of the label (or alone, centred)
    bool pressEffect = true;  // shrink while held (off on buttons that animate themselves)

    explicit ButtonStyle(std::string slab) : sprite(std::move(slab)) {}
    ButtonStyle& Text(std::string text, int size = 60) { label = std::move(text); labelSize = size; return *this; }
    ButtonStyle& Icon(std::string name) { icon = std::move(name); return *this; }
    ButtonStyle& NoPressEffect() { pressEffect = false; return *this; }
};
Button* SlabButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const ButtonStyle& style);

// A popup panel: a full-screen dimmer that takes every touch behind it (the panel object,
// inactive), holding the animated body `Root` (a cream card of `size`). Returns the panel.
GameObject* PopupFrame(const std::string& name, Transform* canvas, Vec2 size);
inline Transform* RootOf(GameObject* panel) { return panel->transform()->Find("Root"); }

}  // namespace EndGameWidgets
