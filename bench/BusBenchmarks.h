#pragma once
// Message bus throughput, included by engine_bench: 10,000 queued messages delivered to one
// empty handler per iteration, reported as items per second (target: at least 5 million).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/MessageBus.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace bus_bench {
struct Sink : Component {
    void OnMessage(const Message&) {}
};

constexpr int kMessages = 10000;

// A fresh engine on the real clock (the bus budget reads real time), one bus, one subscriber.
inline MessageBus* SetUpBus() {
    Engine::Reset();
    Time::UseClock(std::make_shared<RealClock>());
    auto* bus = GameObject::Create("MessageBus")->AddComponent<MessageBus>();
    bus->Initialize();
    auto* sink = GameObject::Create("sink")->AddComponent<Sink>();
    bus->Subscribe(MessageBusType::UpdateBallSelected, MessageHandler(sink, &Sink::OnMessage));
    return bus;
}

inline void DeliverAll(MessageBus* bus) {
    while (!bus->normalMSGs.empty()) bus->Update();  // more than one frame only if a frame's budget ran out
}
}  // namespace bus_bench

// Delivery only: the queue is filled outside the timed part.
inline void BM_BusDeliverQueued(benchmark::State& state) {
    MessageBus* bus = bus_bench::SetUpBus();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < bus_bench::kMessages; ++i) MessageBus::Annouce(Message(MessageBusType::UpdateBallSelected));
        state.ResumeTiming();
        bus_bench::DeliverAll(bus);
    }
    state.SetItemsProcessed(state.iterations() * bus_bench::kMessages);
    Engine::Reset();
}
BENCHMARK(BM_BusDeliverQueued)->Unit(benchmark::kMicrosecond);

// Posting with Annouce and delivering.
inline void BM_BusAnnouceAndDeliver(benchmark::State& state) {
    MessageBus* bus = bus_bench::SetUpBus();
    for (auto _ : state) {
        for (int i = 0; i < bus_bench::kMessages; ++i) MessageBus::Annouce(Message(MessageBusType::UpdateBallSelected));
        bus_bench::DeliverAll(bus);
    }
    state.SetItemsProcessed(state.iterations() * bus_bench::kMessages);
    Engine::Reset();
}
BENCHMARK(BM_BusAnnouceAndDeliver)->Unit(benchmark::kMicrosecond);
