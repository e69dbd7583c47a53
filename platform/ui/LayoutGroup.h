#pragma once
// Containers that place their active children in sibling order, every frame before drawing
// (and at once through Layout()): a vertical list (rows as wide as the list, each keeping its
// own height) and a grid of equal cells. With fitContent the container's height follows its
// children, so it can be the content of a ScrollRect.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayoutGroup final : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    bool fitContent = true;

    void Layout();
    void LateUpdate() override { Layout(); }
};

class GridLayoutGroup final : public Component {
public:
    RectOffset padding;
    Vec2 cellSize{200, 200};
    Vec2 spacing{0, 0};
    int constraintCount = 0;  // columns; 0: as many as fit the width
    bool centerRows = true;   // a row narrower than the container is centred
    bool fitContent = true;

    void Layout();
    void LateUpdate() override { Layout(); }
};
