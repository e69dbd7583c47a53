#pragma once
// A message-bus handler: a member operation of a subscriber object, or a free function. Two
// handlers are equal when they name the same operation of the same subscriber, so a subscriber
// unsubscribes with a freshly made handler:
//
//   bus->Subscribe(MessageBusType::UpdateBallSelected, MessageHandler(this, &CatDecor::OnBall));
//   bus->Unsubscribe(MessageBusType::UpdateBallSelected, MessageHandler(this, &CatDecor::OnBall));
//
// A subscriber that is an engine Object is also known by its handle: once it is destroyed the
// handler reads empty and is skipped, and a new object at the same address is never mistaken
// for it.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/Message.h"
#include "platform/engine/Object.h"

class MessageHandler {
public:
    MessageHandler() = default;

    template <class T>
    MessageHandler(T* subscriber, void (T::*member)(const Message&)) : object_(subscriber) {
        static_assert(sizeof(member) <= sizeof(member_), "member pointer too large");
        std::memcpy(member_, &member, sizeof(member));
        invoke_ = [](void* obj, const unsigned char* bytes, const Message& m) {
            void (T::*fn)(const Message&);
            std::memcpy(&fn, bytes, sizeof(fn));
            (static_cast<T*>(obj)->*fn)(m);
        };
        if constexpr (std::is_base_of_v<Object, T>) {
            if (subscriber) {
                slot_ = subscriber->slot();
                generation_ = subscriber->generation();
            }
        }
    }

    explicit MessageHandler(void (*function)(const Message&)) : function_(function) {}

    // Empty: never set, or its subscriber object is destroyed.
    bool empty() const {
        if (function_) return false;
        if (!object_ || !invoke_) return true;
        return slot_ && !Object::Resolve(slot_, generation_);
    }

    void operator()(const Message& m) const {
        if (function_) function_(m);
        else invoke_(object_, member_, m);
    }

    bool operator==(const MessageHandler& o) const {
        return object_ == o.object_ && invoke_ == o.invoke_ && function_ == o.function_ && slot_ == o.slot_ &&
               generation_ == o.generation_ && std::memcmp(member_, o.member_, sizeof(member_)) == 0;
    }

private:
    using Invoke = void (*)(void*, const unsigned char*, const Message&);
    void* object_ = nullptr;
    Invoke invoke_ = nullptr;  // one per subscriber type, so it tells the types apart
    void (*function_)(const Message&) = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    alignas(void*) unsigned char member_[2 * sizeof(void*)] = {};
};
