#pragma once
// Queued publish/subscribe by integer message type, on the main thread only.
// Queued messages are delivered by the bus's own Update within a budget of MAX_FRAME_TIME of
// real time per frame (the first one always goes: the clock is read just before it); the rest
// wait for the next frame, in arrival order. Dispatch calls a copy of the type's handler list,
// most recently subscribed first, so handlers may subscribe or unsubscribe meanwhile.
// The bus catches nothing: a handler that throws ends that message's dispatch (the message is
// not redelivered) and the exception goes on to the engine's boundary around Update.
#include <unordered_map>
#include <vector>

#include "core/Message.h"
#include "core/MessageBusType.h"
#include "core/MessageHandler.h"
#include "core/MessageQueue.h"
#include "core/SingletonMono.h"

class MessageBus : public SingletonMono<MessageBus> {
public:
    static constexpr float MAX_FRAME_TIME = 1.f / 60.f;

    std::unordered_map<int, std::vector<MessageHandler>> listeners;
    MessageQueue normalMSGs;
    float lastBreakTime = 0;
    bool isInit = false;

    MessageBus();

    void Initialize();
    void Subscribe(int type, MessageHandler handler);
    void Unsubscribe(int type, const MessageHandler& handler);
    void SendMessage(Message message, bool immidiately);

    // On the bus instance: queued / delivered now. Without a bus the message is dropped with a
    // warning.
    static void Annouce(Message message);
    static void AnnouceHighPriorityMessage(Message message);

    void Update() override;

private:
    void Dispatch(const Message& message);
    // One copy buffer per nesting level of immediate sends, reused so dispatch allocates nothing.
    std::vector<std::vector<MessageHandler>> scratch_;
    size_t depth_ = 0;
};
