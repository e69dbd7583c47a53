#pragma once
// A timeline of tweens and callbacks played as one:
//
//   sqGamePlay = Tweens::CreateSequence()
//       .Join(Tweens::PathTo(ball, points, T, {PathType::CatmullRom, 10}).SetEase(EaseBall))
//       .Join(Tweens::ScaleTo(ball, endScale, T).SetEase(Ease::Linear))
//       .OnComplete([this] { OnPlayerLose(); });
//
// Append puts a tween at the current end, Join at the start of the previous one, Insert at a
// given time; AppendInterval moves the end; AppendCallback calls at the end. A tween goes into
// at most one sequence, before its first step; the sequence starts at the next tween step, and
// its parts read their start values when the timeline first reaches them. The sequence ends
// silently (no completion) when the object of one of its tweens, or its own target, is destroyed.
#include "platform/engine/Tween.h"

class Object;

class Sequence {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Append(Sequence nested);
    Sequence& Join(Tween tween);
    Sequence& Join(Sequence nested);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& Insert(float atSeconds, Sequence nested);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);

    Sequence& SetEase(Ease ease);  // eases the whole timeline; Linear unless set
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetUpdate(bool unscaledTime);
    // Tweens::Kill(target) reaches the sequence, and its destruction ends it silently.
    Sequence& SetTarget(Object* target);
    Sequence& OnComplete(TweenCallback callback);
    Sequence& Pause();
    Sequence& Play();

    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    // Length of one loop, without the delay.
    float Duration() const;

    Tween AsTween() const { return Tween(slot_, generation_); }
    bool operator==(const Sequence&) const = default;

    // Tween engine use.
    Sequence(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};
