#pragma once
// Recycling carousel: items are laid out by a position p in [0, 1] along the view (0.5 is the
// centre). Item i sits at p = (i - scrollPosition) * cellInterval + scrollOffset; only the items
// with p in [0, 1] have a cell, and cells are reused as items scroll in and out. With `loop`
// item indices wrap (the item after the last is the first). Each cell decides what p means
// for it (position, scale, alpha) in UpdatePosition.
//
// Use: derive a view from CarouselView<Item, Context> and a cell from CarouselCell<Item, Context>;
// give the view a cellPrefab (builds one cell object under the given parent), wire a SnapScroller
// in Initialize (its onValueChanged → UpdatePosition), then UpdateContents(items).
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

template <class TItem, class TContext>
class CarouselCell : public Component {
public:
    int Index = -1;                      // item index shown, 0..count-1
    std::shared_ptr<TContext> Context;   // shared with the view and its other cells

    virtual void UpdateContent(TItem& item) = 0;
    virtual void UpdatePosition(float position) = 0;
    virtual void SetVisible(bool visible) { gameObject()->SetActive(visible); }
    bool IsVisible() const { return gameObject()->activeSelf(); }

private:
    template <class, class, class> friend class CarouselView;
    long virtualIndex_ = LONG_MIN;  // unwrapped index, so a cell keeps its content while it moves
};

template <class TItem, class TContext, class TCell = CarouselCell<TItem, TContext>>
class CarouselView : public Component {
public:
    using Cell = TCell;
    Prefab cellPrefab;  // builds one cell object (with a TCell component) under the parent
    Ref<Transform> cellContainer;  // empty: this object
    float cellInterval = 0.2f;
    float scrollOffset = 0.5f;
    bool loop = false;

    TContext& Context() { return *context_; }
    std::vector<TItem>& ItemsSource() { return items_; }
    float currentPosition() const { return position_; }

    void UpdateContents(std::vector<TItem> items) {
        EnsureInitialized();
        items_ = std::move(items);
        Refresh();
    }
    // Redraws every visible cell's content.
    void Refresh() {
        EnsureInitialized();
        for (auto& ref : pool_)
            if (TCell* c = ref.Get()) c->virtualIndex_ = LONG_MIN;
        UpdatePosition(position_);
    }
    void UpdatePosition(float position) {
        EnsureInitialized();
        position_ = position;
        Layout();
    }

    // Visible cells (for tests and redraws).
    std::vector<TCell*> VisibleCells() const {
        std::vector<TCell*> out;
        for (auto& ref : pool_)
            if (TCell* c = ref.Get(); c && c->virtualIndex_ != LONG_MIN && c->IsVisible()) out.push_back(c);
        return out;
    }

protected:
    // Runs once before the first use: wire the scroller and the context here.
    virtual void Initialize() {}

    void Start() override { EnsureInitialized(); }

private:
    void EnsureInitialized() {
        if (initialized_) return;
        initialized_ = true;
        Initialize();
    }

    Transform* Container() {
        if (Transform* t = cellContainer.Get()) return t;
        return transform();
    }

    void Layout() {
        const long count = static_cast<long>(items_.size());
        if (cellInterval <= 0) return;
        // Virtual indices with p in [0, 1] (a hair of tolerance keeps the edges stable).
        constexpr float eps = 1e-4f;
        long first = static_cast<long>(std::ceil(position_ - (scrollOffset + eps) / cellInterval));
        long last = static_cast<long>(std::floor(position_ + (1 - scrollOffset + eps) / cellInterval));
        long poolSize = static_cast<long>(std::floor(1 / cellInterval)) + 2;
        while (static_cast<long>(pool_.size()) < poolSize && cellPrefab) {
            GameObject* made = GameObject::Instantiate(cellPrefab, Container());
            TCell* c = made ? made->GetComponent<TCell>() : nullptr;
            if (!c) break;
            c->Context = context_;
            c->virtualIndex_ = LONG_MIN;
            c->SetVisible(false);
            pool_.emplace_back(c);
        }
        std::vector<bool> used(pool_.size(), false);
        if (count > 0 && !pool_.empty()) {
            for (long v = first; v <= last; ++v) {
                long index = loop ? ((v % count) + count) % count : v;
                if (index < 0 || index >= count) continue;
                size_t slot = static_cast<size_t>(((v % poolSize) + poolSize) % poolSize) % pool_.size();
                TCell* c = pool_[slot].Get();
                if (!c || used[slot]) continue;
                used[slot] = true;
                if (!c->IsVisible()) c->SetVisible(true);
                if (c->virtualIndex_ != v) {
                    c->virtualIndex_ = v;
                    c->Index = static_cast<int>(index);
                    c->UpdateContent(items_[static_cast<size_t>(index)]);
                }
                c->UpdatePosition((static_cast<float>(v) - position_) * cellInterval + scrollOffset);
            }
        }
        for (size_t i = 0; i < pool_.size(); ++i)
            if (TCell* c = pool_[i].Get(); c && !used[i]) {
                c->virtualIndex_ = LONG_MIN;
                if (c->IsVisible()) c->SetVisible(false);
            }
    }

    std::shared_ptr<TContext> context_ = std::make_shared<TContext>();
    std::vector<TItem> items_;
    std::vector<Ref<TCell>> pool_;
    float position_ = 0;
    bool initialized_ = false;
};
