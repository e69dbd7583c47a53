#pragma once
// Root of a UI tree. Its rectangle is the reference resolution (1080x1920 by default) grown to the
// screen's shape (from 9:16 to 9:21 or 3:4, see Screen), so layouts depend on the window only
// through their anchors.
// Canvases draw after the world, in sortingOrder (then creation) order; later is on top.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Canvas final : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    Vec2 referenceResolution = kReferenceResolution;
    int sortingOrder = 0;

    void Awake() override;
    void OnDestroy() override;

    // Root canvases (no canvas above them) that are active and enabled, bottom first.
    static std::vector<Canvas*> RootsInDrawOrder();
    // Nearest canvas at or above the object, or nullptr.
    static Canvas* Of(const GameObject* obj);

    // The root rectangle of a canvas of that reference size: the reference grown to the screen's
    // shape (Screen), centred on it. Stretched children fill the whole screen; children placed
    // from the centre or an edge keep their place on the reference canvas or the screen's edge.
    static Vec2 RootSize(Vec2 reference = kReferenceResolution);

    // A widget placed from the centre of a parent that fills the canvas, moved to keep the same
    // distance from the screen's top (bottom) edge: on a taller screen it goes out with the edge
    // (a top bar, a bottom row of buttons), and a notch's safe area pushes it back in
    // (CanvasEdgePin). Nothing moves at 9:16 without a cut-out.
    static void PinToTop(GameObject* widget);
    static void PinToBottom(GameObject* widget);

    // Between screen points (Input's space, origin at the screen's bottom-left) and canvas units
    // (origin at the 1080x1920 design canvas's bottom-left, both y up). The same point at 9:16.
    static Vec2 ScreenToCanvas(Vec2 screen);
    static Vec2 CanvasToScreen(Vec2 canvas);

private:
    unsigned order_ = 0;
};
