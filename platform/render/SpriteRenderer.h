#pragma once
// Draws a sprite at its object's position in the world, through the main camera.
//
// Size: the sprite's raster size over pixelsPerUnit (100 pixels per world unit unless set), or
// `size` in world units when given; then the transform's scale. Art is rasterised at the size it
// covers on the 1080x1920 canvas, so with the camera's orthographicSize at 9.6 (19.2 units tall)
// one world unit is 100 canvas pixels and sprites appear at exactly their raster size.
// Pivot: the manifest's "pivot" point sits on the object's position (feet of a cat, centre of a
// ball); without one, the centre. flipX / flipY mirror the sprite about its pivot.
// Order: lower sortingOrder first; equal orders in creation order (later on top).
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class SpriteRenderer final : public Component {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    SpriteRenderer();

    std::string sprite;
    int sortingOrder = 0;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    Vec2 size;                   // world units; zero: from the raster size
    bool sliced = false;         // 9-slice to `size` with the manifest's borders
    std::optional<Vec2> pivot;   // 0..1 of the sprite from its bottom-left corner
    bool backdrop = false;       // scene art: carried on over the screen beyond it (Renderer::DrawBackdrop)

    SpriteRenderer& SetSprite(std::string name) { sprite = std::move(name); return *this; }
    SpriteRenderer& SetSortingOrder(int order) { sortingOrder = order; return *this; }
    SpriteRenderer& SetColor(Color c) { color = c; return *this; }
    SpriteRenderer& SetSize(Vec2 worldSize) { size = worldSize; return *this; }
    SpriteRenderer& SetPivot(Vec2 normalized) { pivot = normalized; return *this; }

    // Size in world units before the transform's scale (a missing sprite is one unit square).
    Vec2 worldSize() const;
    // Pivot in use, 0..1 from the bottom-left corner.
    Vec2 pivotInUse() const;

    // Enabled renderers of active objects, in draw order.
    static const std::vector<SpriteRenderer*>& InDrawOrder();

private:
    unsigned long long order_;
};
