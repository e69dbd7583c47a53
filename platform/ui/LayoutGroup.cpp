/*
 * Places children by overwriting their anchors, size and position, so values set on them by hand
 * do not last. Each Layout collects the living, active children, works down from the container's
 * top edge and, with fitContent, passes the total height to FitHeight. Since y points up, offsets
 * below the top edge are negative.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

std::vector<RectTransform*> ActiveChildren(Transform* parent) {
    std::vector<RectTransform*> out;
    for (Transform* child : parent->children()) {
        GameObject* go = child->gameObject();
        if (go->IsAlive() && go->activeSelf()) out.push_back(RectTransform::Ensure(go));
    }
    return out;
}

// Grows or shrinks the container's height about its pivot-independent top edge.
void FitHeight(RectTransform* rt, float height) {
    if (rt->anchorMin.y != rt->anchorMax.y) return;  // stretched vertically: the parent decides
    float want = height;
    if (std::fabs(rt->sizeDelta.y - want) < 1e-3f) return;
    // Keep the top edge where it is.
    float delta = want - rt->sizeDelta.y;
    rt->sizeDelta.y = want;
    Vec2 p = rt->anchoredPosition();
    // Growing from 100 to 160 with pivot 0.5 moves the pivot down by 30, half of the growth; with
    // pivot 1 it stays put.
    rt->SetAnchoredPosition({p.x, p.y - delta * (1 - rt->pivot.y)});
}

}  // namespace

void VerticalLayoutGroup::Layout() {
    RectTransform* self = RectTransform::Ensure(gameObject());
    auto rows = ActiveChildren(transform());
    float y = padding.top;
    for (size_t i = 0; i < rows.size(); ++i) {
        RectTransform* r = rows[i];
        // Must be read before the anchors change below, because a stretched row's height is
        // resolved from them.
        float h = r->anchorMin.y == r->anchorMax.y ? r->sizeDelta.y : r->size().y;
        r->anchorMin = {0, 1};
        r->anchorMax = {1, 1};
        // The anchors span the full width, so the padding is subtracted: 10 and 20 in a 300-wide
        // list give rows of 270.
        r->sizeDelta = {-(padding.left + padding.right), h};
        // Child pivot y: its top edge sits at -y from the container's top.
        r->SetAnchoredPosition({padding.left * (1 - r->pivot.x) - padding.right * r->pivot.x,
                                -y - h * (1 - r->pivot.y)});
        y += h + (i + 1 < rows.size() ? spacing : 0);
    }
    if (fitContent) FitHeight(self, y + padding.bottom);
}

void GridLayoutGroup::Layout() {
    RectTransform* self = RectTransform::Ensure(gameObject());
    auto cells = ActiveChildren(transform());
    float inner = self->size().x - padding.left - padding.right;
    // When not set, the count comes from the width. One extra gap is added because n cells have n
    // - 1 gaps: 640 wide, cells of 200 and spacing 20 give 660 / 220 = 3.
    int columns = constraintCount;
    if (columns <= 0)
        columns = std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
    int count = static_cast<int>(cells.size());
    // Rounds up: 7 cells in 3 columns take 3 rows.
    int rowsUsed = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        int row = i / columns, col = i % columns;
        // The last row may be short, here 1 cell, and is centred by its own width.
        int inRow = std::min(columns, count - row * columns);
        float rowWidth = static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing.x;
        float x0 = padding.left + (centerRows ? (inner - rowWidth) * 0.5f : 0);
        RectTransform* c = cells[static_cast<size_t>(i)];
        c->anchorMin = c->anchorMax = {0, 1};
        c->sizeDelta = cellSize;
        float left = x0 + static_cast<float>(col) * (cellSize.x + spacing.x);
        float top = padding.top + static_cast<float>(row) * (cellSize.y + spacing.y);
        c->SetAnchoredPosition({left + cellSize.x * c->pivot.x, -top - cellSize.y * (1 - c->pivot.y)});
    }
    if (fitContent) {
        float h = padding.top + padding.bottom;
        // Without children only the padding counts; the check avoids adding a negative gap.
        if (rowsUsed > 0) h += static_cast<float>(rowsUsed) * cellSize.y + static_cast<float>(rowsUsed - 1) * spacing.y;
        FitHeight(self, h);
    }
}
