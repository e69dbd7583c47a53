#pragma once
// Declarative pieces the loading screen, the home screen and its popups are built from: boxes,
// sprites, labels, slab buttons with a press effect, and the dimmed popup frame. Positions are
// canvas units from the parent's centre (y up).
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace MenuWidgets {

// The art's palette.
inline constexpr Color kInk = Color::FromRGBA(0x1F2541FF);
inline constexpr Color kCream = Color::FromRGBA(0xFFF4E0FF);
inline constexpr Color kYellow = Color::FromRGBA(0xFFD23FFF);
inline constexpr Color kGrey = Color::FromRGBA(0x5E6678FF);
inline constexpr Color kDim{0.07f, 0.08f, 0.15f, 0.72f};

GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size);
// A box filling its parent.
GameObject* Fill(const std::string& name, Transform* parent);
Image* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos, Vec2 size,
              bool sliced = false);

struct LabelStyle {
    int size = 56;
    Color color = kInk;
    bool bold = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    LabelStyle& Size(int s) { size = s; return *this; }
    LabelStyle& Tint(Color c) { color = c; return *this; }
    LabelStyle& Regular() { bold = false; return *this; }
    LabelStyle& Align(TextAnchor a) { alignment = a; return *this; }
};
Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size,
            LabelStyle style = {});

struct ButtonStyle {
    std::string sprite;
    std::string label;  // empty: none
    int labelSize = 60;
    Color labelColor = Color::white();
    std::string icon;   // a glyph left of the label, or alone and centred
    float iconSize = 96;

    explicit ButtonStyle(std::string slab) : sprite(std::move(slab)) {}
    ButtonStyle& Text(std::string text, int size = 60) { label = std::move(text); labelSize = size; return *this; }
    ButtonStyle& TextColor(Color c) { labelColor = c; return *this; }
    ButtonStyle& Icon(std::string name, float size = 96) { icon = std::move(name); iconSize = size; return *this; }
};
// A slab (9-sliced for the wide button art, plain for the round ones) with a press effect.
Button* SlabButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const ButtonStyle& style);

// A row of five stars "<prefix>0" … "<prefix>4" (or "<prefix>1" … "<prefix>5" with firstIndex 1),
// each a filled star over an empty one; returns the holder.
GameObject* StarRow(const std::string& name, Transform* parent, Vec2 pos, float starSize, float gap,
                    const std::string& prefix, int firstIndex);

// A popup panel: a full-screen dimmer taking every touch behind it (the panel object, left
// inactive) holding the animated body "Root", a cream card of `size`.
GameObject* PopupFrame(const std::string& name, Transform* canvas, Vec2 size);
inline Transform* RootOf(GameObject* panel) { return panel->transform()->Find("Root"); }

}  // namespace MenuWidgets
