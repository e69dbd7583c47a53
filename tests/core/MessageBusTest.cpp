/*
 * Pins down the order, timing and failure behaviour of the message bus. Tests subscribe named
 * listeners, announce messages, step frames and compare the strings the listeners append to one
 * shared list. Ordinary messages wait in a queue for the bus's next update, while high-priority
 * ones reach their handlers before the announcing call returns. Reading the list also empties it,
 * so an expectation covers just what was heard since the previous read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/MessageBus.h"
#include "core/MessageBusType.h"
#include "support/EngineFixture.h"

namespace {
// File-wide, so it outlives a single test; SetUp clears it to keep one test's entries out of the
// next.
std::vector<std::string> gHeard;

class Listener : public Component {
public:
    // Optional per-test behaviour, such as unsubscribing, spending time or throwing.
    std::function<void(Listener*, const Message&)> action;
    void OnMessage(const Message& m) {
        gHeard.push_back(gameObject()->name + ":" + std::to_string(m.messageType));
        // Runs after the entry is recorded, so an action can edit the last entry, and a handler
        // that throws still shows up as called.
        if (action) action(this, m);
    }
    // A second operation on the same subscriber, needed to show that handlers are told apart by
    // member function and not by object alone.
    void OnOther(const Message&) { gHeard.push_back(gameObject()->name + ":other"); }
};

constexpr int kBall = MessageBusType::UpdateBallSelected;
constexpr int kRacket = MessageBusType::UpdateBacketSelected;

class Bus : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gHeard.clear();
        bus = GameObject::Create("MessageBus")->AddComponent<MessageBus>();
        bus->Initialize();
        RunFrames(1);
    }
    // Call order matters: later listeners are called first, so tests that listen A then B expect B
    // before A.
    Listener* Listen(const std::string& name, int type = kBall) {
        auto* l = GameObject::Create(name)->AddComponent<Listener>();
        bus->Subscribe(type, MessageHandler(l, &Listener::OnMessage));
        return l;
    }
    std::vector<std::string> Take() {
        auto out = gHeard;
        gHeard.clear();
        return out;
    }
    MessageBus* bus = nullptr;
};
using Heard = std::vector<std::string>;
}  // namespace

TEST_F(Bus, AnnouceIsDeliveredAtTheNextUpdateNewestSubscriberFirst) {
    Listen("A");
    Listen("B");
    MessageBus::Annouce(Message(kBall));
    EXPECT_EQ(Take(), Heard{});
    RunFrames(1);
    // The 1 after the colon is the numeric value of kBall.
    EXPECT_EQ(Take(), (Heard{"B:1", "A:1"}));
    MessageBus::AnnouceHighPriorityMessage(Message(kBall));
    EXPECT_EQ(Take(), (Heard{"B:1", "A:1"}));
    MessageBus::Annouce(Message(kRacket));  // nobody listens: dropped quietly
    RunFrames(1);
    EXPECT_EQ(Take(), Heard{});
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(Bus, HandlerThatUnsubscribesItselfDoesNotStopTheOthers) {
    Listen("A");
    Listener* b = Listen("B");
    // The dispatch under way walks the list as it stood at its start, A and B, so A is still
    // called and C is not. Afterwards the live list is A, C, and the second message, delivered in
    // the same frame, goes to C and then A.
    b->action = [this](Listener* self, const Message&) {
        bus->Unsubscribe(kBall, MessageHandler(self, &Listener::OnMessage));
        Listen("C");  // joins the live list only
    };
    MessageBus::Annouce(Message(kBall));
    MessageBus::Annouce(Message(kBall));
    RunFrames(1);
    EXPECT_EQ(Take(), (Heard{"B:1", "A:1", "C:1", "A:1"}));
}

TEST_F(Bus, HandlersAreEqualBySubscriberAndMemberOperation) {
    Listener* a = Listen("A");
    Listener* b = Listen("B");
    bus->Subscribe(kBall, MessageHandler(a, &Listener::OnMessage));  // twice: called twice
    bus->Subscribe(kBall, MessageHandler(a, &Listener::OnOther));

    // None of these name a subscribed handler.
    bus->Unsubscribe(kRacket, MessageHandler(a, &Listener::OnMessage));  // type without an entry
    bus->Unsubscribe(kBall, MessageHandler(b, &Listener::OnOther));
    MessageBus::AnnouceHighPriorityMessage(Message(kBall));
    // Subscribed in the order A, B, A, A:other and called in reverse. The two mismatched
    // unsubscribes above left all four in place.
    EXPECT_EQ(Take(), (Heard{"A:other", "A:1", "B:1", "A:1"}));

    bus->Unsubscribe(kBall, MessageHandler(a, &Listener::OnMessage));  // removes the first copy only
    bus->Unsubscribe(kBall, MessageHandler(a, &Listener::OnOther));
    MessageBus::AnnouceHighPriorityMessage(Message(kBall));
    // Dropping the oldest copy of A leaves B, A, called as A then B. Removing the newest copy
    // would have given B then A.
    EXPECT_EQ(Take(), (Heard{"A:1", "B:1"}));
}

TEST_F(Bus, SlowHandlersSpreadDeliveryOverFramesInArrivalOrder) {
    Listener* a = Listen("A");
    a->action = [this](Listener*, const Message& m) {
        // The budget is checked between messages: after two, 0.012 s is below 0.0167 s, so a third
        // starts and ends at 0.018 s. Seven messages therefore take frames of 3, 3 and 1.
        AdvanceRealTime(0.006);  // three of these fill the 1/60 s budget
        gHeard.back() += "#" + std::to_string(std::any_cast<int>(m.data));
    };
    for (int i = 0; i < 7; ++i) MessageBus::Annouce(Message(kBall, i));
    RunFrames(1);
    EXPECT_EQ(Take(), (Heard{"A:1#0", "A:1#1", "A:1#2"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Heard{"A:1#3", "A:1#4", "A:1#5"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Heard{"A:1#6"}));
    // One handler slower than the whole budget still gets one message per frame.
    a->action = [this](Listener*, const Message&) { AdvanceRealTime(0.5); };
    for (int i = 0; i < 2; ++i) MessageBus::Annouce(Message(kBall, i));
    for (int frame = 0; frame < 2; ++frame) {
        RunFrames(1);
        EXPECT_EQ(Take(), (Heard{"A:1"}));
    }
}

TEST_F(Bus, ThrowingHandlerEndsThatDispatchAndTheRestWaitsForTheNextFrame) {
    Listen("A");
    Listener* b = Listen("B");
    b->action = [](Listener*, const Message& m) {
        if (std::any_cast<int>(m.data) == 0) throw std::runtime_error("bad skin");
    };
    MessageBus::Annouce(Message(kBall, 0));
    MessageBus::Annouce(Message(kBall, 1));
    RunFrames(1);
    EXPECT_EQ(Take(), Heard{"B:1"});  // A is not called; message 0 is not redelivered
    EXPECT_TRUE(Logged(LogLevel::Error, "Exception in Update of 'MessageBus' (MessageBus): bad skin"));
    RunFrames(1);
    // Message 1 stayed queued through the exception and now reaches both listeners.
    EXPECT_EQ(Take(), (Heard{"B:1", "A:1"}));
}

TEST_F(Bus, NothingIsDeliveredBeforeInitializeAndEarlierMessagesAreDropped) {
    Object::DestroyImmediate(bus->gameObject());
    bus = GameObject::Create("MessageBus2")->AddComponent<MessageBus>();
    // Subscribing works before Initialize and the subscription survives it, as the last
    // expectation shows; only the messages announced early are lost.
    Listen("A");
    MessageBus::Annouce(Message(kBall));
    MessageBus::AnnouceHighPriorityMessage(Message(kBall));
    RunFrames(2);
    EXPECT_EQ(Take(), Heard{});
    bus->Initialize();
    RunFrames(1);
    EXPECT_EQ(Take(), Heard{});
    MessageBus::Annouce(Message(kBall));
    RunFrames(1);
    EXPECT_EQ(Take(), Heard{"A:1"});
}

TEST_F(Bus, DestroyedSubscriberIsSkippedAndABusThatIsGoneDropsWithAWarning) {
    Listener* a = Listen("A");
    Listen("B");
    // No frame runs between Destroy and the announcement, so the bus has to skip a subscriber that
    // is merely marked for destruction.
    Object::Destroy(a->gameObject());
    MessageBus::AnnouceHighPriorityMessage(Message(kBall));
    EXPECT_EQ(Take(), Heard{"B:1"});

    Object::Destroy(bus->gameObject());
    MessageBus::Annouce(Message(kBall));
    EXPECT_TRUE(Logged(LogLevel::Warning, "MessageBus: no bus, message 1 dropped"));
}
