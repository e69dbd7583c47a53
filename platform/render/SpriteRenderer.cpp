/*
 * Keeps a registry of sprite components and works out the size and pivot each draws with. The
 * constructor registers the object; InDrawOrder prunes dead entries and sorts the drawable ones
 * into a shared list that the next call overwrites.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/NoDestroy.h"
#include "platform/render/SpriteLibrary.h"

namespace {
struct Registry {
    std::vector<Ref<SpriteRenderer>> all;
    std::vector<SpriteRenderer*> ordered;
    unsigned long long next = 0;
};
NoDestroy<Registry> gRegistry;
}  // namespace

SpriteRenderer::SpriteRenderer() : order_(gRegistry->next++) { gRegistry->all.emplace_back(this); }

Vec2 SpriteRenderer::worldSize() const {
    if (size.x != 0 || size.y != 0) return size;
    const SpriteInfo& info = SpriteLibrary::Find(sprite);
    // A pending sprite keeps its listed size: 200x100 at 100 pixels per unit gives 2x1.
    if ((!info.found && !info.pending) || pixelsPerUnit <= 0) return {1, 1};
    return {info.width / pixelsPerUnit, info.height / pixelsPerUnit};
}

Vec2 SpriteRenderer::pivotInUse() const {
    if (pivot) return *pivot;
    const SpriteInfo& info = SpriteLibrary::Find(sprite);
    // Manifest y runs down, the pivot's runs up: y 75 in a sprite 100 high becomes 0.25.
    if (auto p = info.Point("pivot"); p && info.width > 0 && info.height > 0)
        return {p->x / info.width, 1 - p->y / info.height};
    return {0.5f, 0.5f};
}

const std::vector<SpriteRenderer*>& SpriteRenderer::InDrawOrder() {
    Registry& r = *gRegistry;
    // Must come before the loop, which dereferences each entry unchecked.
    std::erase_if(r.all, [](const Ref<SpriteRenderer>& ref) { return !ref; });
    r.ordered.clear();
    for (auto& ref : r.all) {
        SpriteRenderer* s = ref.Get();
        if (s->gameObject() && s->isActiveAndEnabled() && !s->sprite.empty()) r.ordered.push_back(s);
    }
    std::stable_sort(r.ordered.begin(), r.ordered.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    return r.ordered;
}
