#pragma once
// Listener list of a widget (Button.onClick, Toggle.onValueChanged, ...). A listener added with an
// owner ends with that owner, so a destroyed panel is never called back. Invoke runs on a copy:
// listeners may add or remove listeners, or destroy the widget that is invoking them.
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/Object.h"

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;

    // For closures that hold only Refs or values.
    void AddListener(Fn fn) { listeners_.push_back({Ref<Object>(), false, std::move(fn)}); }
    // For closures that use `owner`: the listener is dropped once the owner is destroyed.
    void AddListener(Object* owner, Fn fn) { listeners_.push_back({Ref<Object>(owner), true, std::move(fn)}); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const {
        int n = 0;
        for (auto& l : listeners_)
            if (!l.owned || l.owner) ++n;
        return n;
    }

    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Entry& e) { return e.owned && !e.owner; });
        if (listeners_.empty()) return;
        auto snapshot = listeners_;  // `this` may be gone after the first call
        for (auto& e : snapshot) {
            if (e.owned && !e.owner) continue;
            if (e.fn) ExceptionBoundary::Run(e.owner.Get(), "UI listener", [&] { e.fn(args...); });
        }
    }

private:
    struct Entry {
        Ref<Object> owner;
        bool owned;
        Fn fn;
    };
    std::vector<Entry> listeners_;
};
