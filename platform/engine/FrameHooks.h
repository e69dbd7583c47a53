#pragma once
// Entry points of the scheduling and platform subsystems that the frame loop calls. Each one
// registers itself here (once, at start-up) so the loop does not depend on their headers.
#include <functional>

class Component;

struct FrameHooks {
    std::function<void()> drainMainThread;
    std::function<void()> pollWebRequests;
    std::function<void()> stepCoroutines;
    std::function<void(float, float)> stepTweens;  // (deltaTime, unscaledDeltaTime)
    std::function<void()> stepEndOfFrame;
    std::function<void(const Component*)> stopCoroutinesOf;
    std::function<void()> clear;  // engine reset: drop every pending task
    std::function<void()> processUiInput;  // after input: route the frame's pointer events to UI
    std::function<void()> clearUi;         // engine reset: forget UI pointer and focus state

    static FrameHooks& Get();
};
