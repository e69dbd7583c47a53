#pragma once
// A multicast event whose subscriptions belong to the subscriber:
// - Subscribe(owner, fn) ends by itself when the owner object is destroyed (or earlier, through
//   Unsubscribe(owner)); use it from components, it needs no bookkeeping.
// - Connect(fn) returns a Subscription that ends the connection when it is destroyed or Reset().
// Invoke() calls a snapshot of the handlers: one added during the call is first called by the
// next Invoke; one removed during the call is not called after its removal. Each handler call
// is an exception boundary, so one failing handler does not keep the others from running.
// InvokeOnce() does the same and ends each handler as it is called: the completions of a request.
// A handler may destroy the event itself (a widget's listener list): nothing of the event is
// touched after the first handler runs.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/Object.h"

namespace event_detail {
struct Link {
    bool connected = true;
};
}  // namespace event_detail

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<event_detail::Link> link) : link_(std::move(link)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            link_ = std::move(other.link_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto link = link_.lock()) link->connected = false;
        link_.reset();
    }
    bool connected() const {
        auto link = link_.lock();
        return link && link->connected;
    }

private:
    std::weak_ptr<event_detail::Link> link_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy would share the subscriptions' links: ending one would end both.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Subscribe(const Object* owner, Handler fn) {
        if (!fn) return;
        auto entry = std::make_shared<Entry>();
        entry->fn = std::move(fn);
        if (owner) {
            entry->ownerSlot = owner->slot();
            entry->ownerGeneration = owner->generation();
        }
        Add(std::move(entry));
    }

    [[nodiscard]] Subscription Connect(Handler fn) {
        if (!fn) return {};
        auto entry = std::make_shared<Entry>();
        entry->fn = std::move(fn);
        std::weak_ptr<event_detail::Link> link = std::shared_ptr<event_detail::Link>(entry, &entry->link);
        Add(std::move(entry));
        return Subscription(std::move(link));
    }

    // Ends every subscription made by this owner.
    void Unsubscribe(const Object* owner) {
        if (!owner) return;
        for (auto& e : entries_)
            if (e->ownerSlot == owner->slot() && e->ownerGeneration == owner->generation()) e->link.connected = false;
        Prune();
    }

    void Invoke(Args... args) { Raise(false, args...); }
    void InvokeOnce(Args... args) { Raise(true, args...); }

    void Clear() {
        for (auto& e : entries_) e->link.connected = false;
        entries_.clear();
    }

    // Live subscriptions (those of destroyed owners are not counted).
    int subscriberCount() const {
        int n = 0;
        for (auto& e : entries_)
            if (e->link.connected && (!e->ownerSlot || Object::Resolve(e->ownerSlot, e->ownerGeneration))) ++n;
        return n;
    }

private:
    struct Entry {
        event_detail::Link link;
        Handler fn;
        uint32_t ownerSlot = 0;
        uint32_t ownerGeneration = 0;
    };

    // Ended entries are dropped before a raise and when the list has doubled since the last
    // sweep, so subscribing and ending without raises stays bounded.
    void Add(std::shared_ptr<Entry> entry) {
        if (entries_.size() >= sweepAt_) {
            Prune();
            sweepAt_ = std::max<size_t>(8, entries_.size() * 2);
        }
        entries_.push_back(std::move(entry));
    }

    void Prune() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
            return !e->link.connected || (e->ownerSlot && !Object::Resolve(e->ownerSlot, e->ownerGeneration));
        });
    }

    void Raise(bool once, Args... args) {
        Prune();
        if (entries_.empty()) return;
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        // From here on `this` may be gone.
        for (auto& e : snapshot) {
            if (!e->link.connected) continue;
            const Object* owner = nullptr;
            if (e->ownerSlot) {
                owner = Object::Resolve(e->ownerSlot, e->ownerGeneration);
                if (!owner) {
                    e->link.connected = false;
                    continue;
                }
            }
            if (once) e->link.connected = false;
            ExceptionBoundary::Run(owner, "event handler", [&] { e->fn(args...); });
        }
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    size_t sweepAt_ = 8;
};
