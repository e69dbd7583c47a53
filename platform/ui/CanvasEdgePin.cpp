#include "platform/ui/CanvasEdgePin.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"

void CanvasEdgePin::OnEnable() { Apply(); }
void CanvasEdgePin::Update() { Apply(); }

void CanvasEdgePin::Apply() {
    // The notch's (or the home bar's) inset pushes the widget in from its edge.
    const Rect safe = Screen::safeArea();
    const float inset = edge == Edge::Top ? Screen::size().y - (safe.y + safe.height) : safe.y;
    const Vec2 at{fromEdge.x, fromEdge.y + (edge == Edge::Top ? -inset : inset)};
    if (RectTransform* rt = GetComponent<RectTransform>(); rt && rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
}
