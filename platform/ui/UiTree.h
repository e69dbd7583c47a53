#pragma once
// Walks the UI in draw order: root canvases bottom first, each tree depth-first, parents before
// children, siblings in sibling order. Inactive objects are skipped with their subtrees. The
// draw pass and the pointer raycast share it, so what is drawn on top is what gets the pointer.
#include <functional>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace UiTree {
struct Visit {
    GameObject* object;
    const UiLayout::Node& node;
    const CanvasGroup::State& group;  // combined groups at and above the object
    const Rect* clip;                 // canvas rectangle of the RectMask2Ds above, or null
};
void ForEach(const std::function<void(const Visit&)>& fn);
}  // namespace UiTree
