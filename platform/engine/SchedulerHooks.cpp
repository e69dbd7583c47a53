/*
 * Fills the empty slots of the shared FrameHooks with the coroutine and tween entry points. A slot
 * already set is left alone, so calling it again is harmless.
 */
#include "platform/engine/SchedulerHooks.h"

#include "platform/engine/Coroutine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Tweens.h"

void EnsureSchedulerHooks() {
    FrameHooks& h = FrameHooks::Get();
    if (!h.stepCoroutines) h.stepCoroutines = &Coroutines::StepFrame;
    if (!h.stepTweens) h.stepTweens = &Tweens::Step;
    if (!h.stepEndOfFrame) h.stepEndOfFrame = &Coroutines::StepEndOfFrame;
    if (!h.stopCoroutinesOf) h.stopCoroutinesOf = &Coroutines::StopAllOf;
    if (!h.clear) h.clear = [] {
        Coroutines::Clear();
        Tweens::Clear();
    };
}
