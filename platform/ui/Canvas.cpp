/*
 * Keeps a registry of living canvases and lists the outermost ones in drawing order, converts
 * between screen and canvas coordinates, and pins widgets to the top or bottom edge. Awake
 * registers a canvas with a rising number that later breaks sorting ties; OnDestroy removes it.
 * The registry holds Refs, so dead entries are swept whenever it is read for drawing.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasEdgePin.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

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
    // Must come first: the loop below dereferences each entry without a null check.
    std::erase_if(reg, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (auto& ref : reg) {
        Canvas* c = ref.Get();
        if (!c->isActiveAndEnabled()) continue;
        bool nested = false;
        // Any ancestor with a Canvas makes this one nested, and that ancestor's enabled state is
        // not checked.
        for (Transform* p = c->transform()->parent(); p && !nested; p = p->parent())
            nested = p->gameObject()->GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    // Lower sortingOrder comes first; equal values fall back to the order of Awake.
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

Vec2 Canvas::RootSize(Vec2 reference) {
    const Vec2 screen = Screen::size();
    if (screen.x == kReferenceResolution.x && screen.y == kReferenceResolution.y) return reference;
    // Each axis scales separately: a screen twice the reference width and of equal height doubles
    // only x.
    return {reference.x * screen.x / kReferenceResolution.x, reference.y * screen.y / kReferenceResolution.y};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) { return screen - Screen::designOrigin(); }

Vec2 Canvas::CanvasToScreen(Vec2 canvas) { return canvas + Screen::designOrigin(); }

namespace {
void PinTo(GameObject* widget, CanvasEdgePin::Edge edge) {
    RectTransform* rt = RectTransform::Ensure(widget);
    const Vec2 at = rt->anchoredPosition();
    const float y = edge == CanvasEdgePin::Edge::Top ? 1.f : 0.f;
    rt->anchorMin.y = rt->anchorMax.y = y;
    auto* pin = widget->AddComponent<CanvasEdgePin>();
    pin->edge = edge;
    // Turns an offset from the centre into one from the edge: with a reference height of 1000, y
    // 450 pinned to the top becomes 450 - 500 = -50.
    pin->fromEdge = {at.x, at.y - (y - 0.5f) * Canvas::kReferenceResolution.y};
    pin->Apply();
}
}  // namespace

void Canvas::PinToTop(GameObject* widget) { PinTo(widget, CanvasEdgePin::Edge::Top); }
void Canvas::PinToBottom(GameObject* widget) { PinTo(widget, CanvasEdgePin::Edge::Bottom); }
