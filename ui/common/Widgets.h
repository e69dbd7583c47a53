#pragma once
// The few calls every screen is built from: boxes, sprites, labels, slab buttons with a press
// effect, switches, star rows and the dimmed popup frame, in one palette. Positions are canvas
// units from the parent's centre (y up); styles are small option structs, e.g.
//   Label("ScoreText", t, "0", {0, 40}, {400, 120}, {.size = 110, .color = kWhite});
//   SlabButton("PlayButton", t, {0, -400}, {600, 170}, {.sprite = "button_green", .label = "PLAY"});
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiKit.h"

namespace Widgets {

// The art's palette.
inline constexpr Color kInk = Color::FromRGBA(0x1F2541FF);
inline constexpr Color kCream = Color::FromRGBA(0xFFF4E0FF);
inline constexpr Color kYellow = Color::FromRGBA(0xFFD23FFF);
inline constexpr Color kGrey = Color::FromRGBA(0x5E6678FF);
inline constexpr Color kWhite = Color::white();
inline constexpr Color kDim{0.07f, 0.08f, 0.15f, 0.72f};  // behind a popup

// Boxes, fills, sprites and 9-sliced sprites come from the toolkit as they are (see UiKit.h).
using UiKit::Box;
using UiKit::Fill;
using UiKit::SlicedSprite;
using UiKit::Sprite;

struct LabelStyle {
    int size = 56;
    Color color = kInk;
    bool bold = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};
// A text in the game's type; it lets touches through.
Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 pos, Vec2 size,
            LabelStyle style = {});

struct ButtonStyle {
    std::string sprite = "button_green";  // a wide slab is 9-sliced, a round one ("button_round_…") is not
    std::string label{};                  // empty: none
    int labelSize = 60;
    Color labelColor = kWhite;
    std::string icon{};                   // left of the label, or alone and centred
    float iconSize = 0;                   // 0: fits the slab (at most 96)
    bool pressEffect = true;              // shrink while held; off on buttons that animate themselves
    std::string labelName = "Label";
    std::string iconName = "Icon";
};
// A slab button; its content sits a little high, on the face above the slab's darker lip.
Button* SlabButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const ButtonStyle& style);

// A finger's touch target: the round buttons' 140 units, 50 CSS pixels on the narrowest phone
// the page supports (390 CSS pixels for 1080 units), over the 44 a finger needs.
inline constexpr float kTouchSize = 140;
// A transparent touch area of at least `minSize` centred on the widget, for art that keeps its
// smaller look; touches on it go to the widget. Returns the widget.
template <class W>
W* HitArea(W* widget, Vec2 minSize = {kTouchSize, kTouchSize});
Image* AddHitArea(GameObject* widget, Vec2 minSize);
template <class W>
W* HitArea(W* widget, Vec2 minSize) {
    AddHitArea(widget->gameObject(), minSize);
    return widget;
}

// An on/off switch in the art's toggle: the "on" slab shows over the "off" one while on. It takes
// touches a finger's height tall, however slim its art.
Toggle* Switch(const std::string& name, Transform* parent, Vec2 pos, Vec2 size);

// A notice pill hanging `fromTop` below its parent's top edge: a see-through 9-sliced sprite
// holding one line of text (`padding` from either end); returns the pill. Lets touches through.
struct PillStyle {
    std::string sprite = "panel_dark";
    float opacity = 0.88f;
    float padding = 16;
    LabelStyle label{.size = 34, .color = kWhite, .bold = false};
    std::string labelName = "Text";
};
GameObject* TopPill(const std::string& name, Transform* parent, const std::string& text, Vec2 size, float fromTop,
                    const PillStyle& style = {});

// Five stars "<prefix><firstIndex>" … "<prefix><firstIndex + 4>", each a filled star over an empty
// one, in a row centred at `pos`; returns the row.
struct StarRowStyle {
    float starSize = 50;
    float gap = 4;
    std::string prefix = "star";
    int firstIndex = 0;
};
GameObject* StarRow(const std::string& name, Transform* parent, Vec2 pos, const StarRowStyle& style);

// A popup panel: a full-screen dimmer taking every touch behind it (the panel object, which the
// builder deactivates once wired) holding "Root", the animated body: a cream card of `size`.
GameObject* PopupFrame(const std::string& name, Transform* canvas, Vec2 size);
inline Transform* RootOf(GameObject* panel) { return panel->transform()->Find("Root"); }
// A title ribbon across the top of a card of `cardHeight`; returns its title.
Text* Ribbon(const std::string& name, Transform* card, const std::string& sprite, const std::string& title,
             float cardHeight);

}  // namespace Widgets
