#pragma once
// Root of a UI tree. Its rectangle is the reference resolution (1080x1920 by default), scaled
// uniformly into the window and letterboxed, so layouts never depend on the window size.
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

    // Uniform letterboxed mapping between screen pixels and canvas units (both y up, origin
    // bottom-left). The engine's screen is the 1080x1920 portrait screen, so this is the identity
    // unless a canvas uses another reference size.
    static Vec2 ScreenToCanvas(Vec2 screen, Vec2 screenSize = kReferenceResolution,
                               Vec2 reference = kReferenceResolution);
    static Vec2 CanvasToScreen(Vec2 canvas, Vec2 screenSize = kReferenceResolution,
                               Vec2 reference = kReferenceResolution);

private:
    unsigned order_ = 0;
};
