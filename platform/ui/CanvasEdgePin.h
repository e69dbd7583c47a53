#pragma once
// Keeps its widget `fromEdge` away from the top or bottom edge of the screen's safe area (the
// anchored position against an anchor on that edge), as the safe area changes. Canvas::PinToTop
// and PinToBottom put one on a widget.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class CanvasEdgePin final : public Component {
public:
    enum class Edge { Top, Bottom };
    Edge edge = Edge::Top;
    Vec2 fromEdge;

    void OnEnable() override;
    void Update() override;
    void Apply();
};
