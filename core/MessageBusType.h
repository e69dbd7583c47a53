#pragma once
// Message types carried by the message bus.
struct MessageBusType {
    static constexpr int UpdateBallSelected = 1;
    static constexpr int UpdateBacketSelected = 2;
};
