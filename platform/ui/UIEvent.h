#pragma once
// Listener list of a widget (Button.onClick, Toggle.onValueChanged, ...): the widget names over an
// Event, so both follow one rule. A listener added with an owner ends with that owner, so a
// destroyed panel is never called back. Invoke runs on a snapshot: listeners may add or remove
// listeners (one removed by an earlier one is not called), or destroy the widget invoking them.
#include <functional>
#include <utility>

#include "platform/engine/Event.h"

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;

    // For closures that hold only Refs or values.
    void AddListener(Fn fn) { event_.Subscribe(nullptr, std::move(fn)); }
    // For closures that use `owner`: the listener is dropped once the owner is destroyed.
    void AddListener(const Object* owner, Fn fn) {
        if (owner) event_.Subscribe(owner, std::move(fn));
    }
    // Ends the listeners added with this owner.
    void RemoveListener(const Object* owner) { event_.Unsubscribe(owner); }
    void RemoveAllListeners() { event_.Clear(); }
    int listenerCount() const { return event_.subscriberCount(); }

    void Invoke(Args... args) { event_.Invoke(args...); }

private:
    Event<Args...> event_;
};
