#pragma once
// A handle to a running tween: {slot, generation} in the tween pool. Killing or asking a handle
// whose tween has finished does nothing, and a reused slot never answers to an old handle.
//
//   Tweens::ScaleTo(root, Vec3::one(), 0.25f).SetEase(Ease::InOutQuart).OnComplete([this] { Open(); });
//
// Setters are chained and apply before the tween's first step (the frame's tween step after
// it was made). Without SetEase a tween eases OutQuad.
#include <cstdint>

#include "platform/engine/Ease.h"
#include "platform/engine/InlineFunction.h"

// Callbacks live inside the pool record: capture a few pointers or Refs, not big objects.
using TweenCallback = InlineFunction<void(), 56>;

enum class LoopType : uint8_t {
    Restart,  // every loop runs from the start values again
    Yoyo,     // every other loop runs backwards
};

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: number of runs, -1 for ever (a tween inside a sequence runs at most a finite count).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Driven by real frame time instead of scaled game time.
    Tween& SetUpdate(bool unscaledTime);
    // Called once, after the tween step of the frame in which the last loop ends; never when
    // the tween is killed without completion or its target is destroyed.
    Tween& OnComplete(TweenCallback callback);
    Tween& Pause();
    Tween& Play();

    // complete = true jumps to the end values and runs the completion at once (an endless tween
    // ends its current loop). Inside a sequence the sequence owns the tween: kill that instead.
    void Kill(bool complete = false);

    // Not yet finished, killed or ended by its target's destruction.
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    explicit operator bool() const { return IsActive(); }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    bool operator==(const Tween&) const = default;

    // Tween engine use.
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};
