/*
 * Keeps a registry of canvases, lists the root ones in draw order and converts points between
 * screen and canvas units. Awake registers each canvas with a rising creation number and asks the
 * event system to install its frame hooks. Both conversions share one letterbox fit, so they undo
 * each other.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"

namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
unsigned nextOrder = 1;
}  // namespace

void Canvas::Awake() {
    EventSystem::InstallFrameHooks();
    order_ = nextOrder++;
    Registry().push_back(Ref<Canvas>(this));
}

void Canvas::OnDestroy() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    auto& reg = Registry();
    std::erase_if(reg, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (auto& ref : reg) {
        Canvas* c = ref.Get();
        if (!c->isActiveAndEnabled()) continue;
        bool nested = false;
        // A canvas anywhere above makes this one nested, whether or not that upper canvas is
        // enabled.
        for (Transform* p = c->transform()->parent(); p && !nested; p = p->parent())
            nested = p->gameObject()->GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    return out;
}

Canvas* Canvas::Of(const GameObject* obj) {
    for (const Transform* t = obj->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

namespace {
struct Letterbox {
    float scale, ox, oy;
};
Letterbox Fit(Vec2 screenSize, Vec2 reference) {
    // The smaller ratio lets the whole reference fit. A 2160x1920 screen with a 1080x1920
    // reference gives scale 1, ox = 540 and oy = 0, so screen x 540 is canvas x 0.
    float scale = std::min(screenSize.x / reference.x, screenSize.y / reference.y);
    // The negated test catches NaN as well as zero, and keeps ScreenToCanvas from dividing by
    // zero.
    if (!(scale > 0)) scale = 1;
    return {scale, (screenSize.x - reference.x * scale) * 0.5f, (screenSize.y - reference.y * scale) * 0.5f};
}
}  // namespace

Vec2 Canvas::ScreenToCanvas(Vec2 screen, Vec2 screenSize, Vec2 reference) {
    Letterbox f = Fit(screenSize, reference);
    return {(screen.x - f.ox) / f.scale, (screen.y - f.oy) / f.scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas, Vec2 screenSize, Vec2 reference) {
    Letterbox f = Fit(screenSize, reference);
    return {canvas.x * f.scale + f.ox, canvas.y * f.scale + f.oy};
}
