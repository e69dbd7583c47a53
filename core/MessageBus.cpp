/*
 * Delivers messages to the handlers subscribed to their type, either at once inside the sending
 * call or later from a queue that Update drains. Nothing is delivered before Initialize. The
 * announcing functions find the bus themselves, and log and drop the message when there is none.
 */
#include "core/MessageBus.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

MessageBus::MessageBus() { listeners.reserve(50); }

void MessageBus::Initialize() {
    normalMSGs = MessageQueue(25);  // anything queued before start-up is dropped
    isInit = true;
}

void MessageBus::Subscribe(int type, MessageHandler handler) {
    auto& list = listeners[type];
    if (list.capacity() == 0) list.reserve(20);
    // Handlers of destroyed subscribers would only ever be skipped.
    std::erase_if(list, [](const MessageHandler& h) { return h.empty(); });
    list.push_back(std::move(handler));
}

// Removes one match only, so a handler subscribed twice must be unsubscribed twice.
void MessageBus::Unsubscribe(int type, const MessageHandler& handler) {
    auto it = listeners.find(type);
    if (it == listeners.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), handler);
    if (found != list.end()) list.erase(found);
}

void MessageBus::SendMessage(Message message, bool immidiately) {
    if (immidiately) {
        if (isInit) Dispatch(message);
        return;
    }
    normalMSGs.Enqueue(std::move(message));
}

void MessageBus::Annouce(Message message) {
    if (MessageBus* bus = instance()) {
        bus->SendMessage(std::move(message), false);
        return;
    }
    Debug::LogWarning(fmt::format("MessageBus: no bus, message {} dropped", message.messageType));
}

void MessageBus::AnnouceHighPriorityMessage(Message message) {
    if (MessageBus* bus = instance()) {
        bus->SendMessage(std::move(message), true);
        return;
    }
    Debug::LogWarning(fmt::format("MessageBus: no bus, message {} dropped", message.messageType));
}

void MessageBus::Update() {
    if (!isInit || normalMSGs.empty()) return;
    lastBreakTime = Time::realtimeSinceStartup();
    while (!normalMSGs.empty()) {
        // Checked before each message, so a slow handler can overrun the budget; what remains
        // waits for the next Update.
        if (Time::realtimeSinceStartup() - lastBreakTime >= MAX_FRAME_TIME) break;
        Message message = normalMSGs.Dequeue();
        Dispatch(message);
    }
}

// Works on a copy of the list, so handlers may subscribe or unsubscribe meanwhile. Each nesting
// level has its own buffer: an immediate send from a handler at level 0 uses level 1.
void MessageBus::Dispatch(const Message& message) {
    auto it = listeners.find(message.messageType);
    if (it == listeners.end()) return;
    const size_t level = depth_;
    if (scratch_.size() <= level) scratch_.emplace_back();
    scratch_[level] = it->second;  // reuses the buffer's capacity
    // Lowers the depth even when a handler throws.
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{++depth_};
    // Index access: a nested immediate send may grow scratch_ and move the buffers.
    for (size_t i = scratch_[level].size(); i-- > 0;) {
        // Copied out because the buffer may move during the call. The last subscriber runs first.
        const MessageHandler handler = scratch_[level][i];
        if (!handler.empty()) handler(message);
    }
}
