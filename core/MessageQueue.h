/*
 * Keeps waiting messages in the stretch of count_ slots starting at head_: Enqueue writes just
 * past its end and Dequeue takes from its front, both wrapping round by modulo.
 */
#pragma once
// First-in-first-out ring of messages; grows by doubling and keeps its capacity when drained.
#include <cstddef>
#include <utility>
#include <vector>

#include "core/Message.h"

class MessageQueue {
public:
    // A capacity of 0 becomes 1, because doubling 0 makes no room and the modulo needs a nonzero
    // size.
    explicit MessageQueue(size_t capacity = 25) : ring_(capacity ? capacity : 1) {}

    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    size_t capacity() const { return ring_.size(); }

    void Enqueue(Message m) {
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) % ring_.size()] = std::move(m);
        ++count_;
    }

    // Call only when empty() is false; count_ is unsigned and would wrap below zero.
    Message Dequeue() {
        Message m = std::move(ring_[head_]);
        ring_[head_].data.reset();
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return m;
    }

private:
    void Grow() {
        std::vector<Message> bigger(ring_.size() * 2);
        // Unrolls the ring: with 4 slots and head_ at 3, slots 3, 0, 1, 2 move to 0, 1, 2, 3, so
        // head_ restarts at 0.
        for (size_t i = 0; i < count_; ++i) bigger[i] = std::move(ring_[(head_ + i) % ring_.size()]);
        ring_.swap(bigger);
        head_ = 0;
    }

    std::vector<Message> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
};
