#pragma once
// One message of the bus: its type (a MessageBusType constant) and an optional payload.
#include <any>

struct Message {
    int messageType = 0;
    std::any data;  // empty for every message the game sends today

    Message() = default;
    explicit Message(int type) : messageType(type) {}
    Message(int type, std::any payload) : messageType(type), data(std::move(payload)) {}
};
