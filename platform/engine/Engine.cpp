#include "platform/engine/Engine.h"

#include "platform/engine/Debug.h"
#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/NoDestroy.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {
struct EngineState {
    std::function<void()> render;
    bool inFrame = false;
};
NoDestroy<EngineState> gEngine;
NoDestroy<FrameHooks> gHooks;

template <class F>
void CallHook(const std::function<F>& hook, const char* what) {
    if (hook) ExceptionBoundary::Run(nullptr, what, hook);
}

// Calls `hook` on each joined component that may run it. The list does not grow during a frame
// (new components join at the next frame start); destroyed entries stay until the destroy step.
template <class Pred, class Call>
void ForEachLive(const char* name, Pred&& eligible, Call&& call) {
    auto& live = World::Live();
    const size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live[i];
        if (!c->IsAlive() || !eligible(c)) continue;
        ExceptionBoundary::Run(c, name, [&] { call(c); });
    }
}
}  // namespace

FrameHooks& FrameHooks::Get() { return *gHooks; }

void Engine::Step() {
    EngineState& e = *gEngine;
    FrameHooks& hooks = *gHooks;
    if (e.inFrame) {
        Debug::LogError("Engine::Step called from inside a frame; ignored");
        return;
    }
    e.inFrame = true;

    Time::BeginFrame();
    SceneManager::ProcessPendingLoads();
    CallHook(hooks.drainMainThread, "main-thread task");
    CallHook(hooks.pollWebRequests, "web request polling");
    Input::BeginFrame();
    World::JoinPending();
    CallHook(hooks.processUiInput, "UI input");

    ForEachLive(
        "Start", [](Component* c) { return !c->started_ && c->isActiveAndEnabled(); },
        [](Component* c) {
            c->started_ = true;
            c->Start();
        });
    ForEachLive(
        "Update", [](Component* c) { return c->started_ && c->isActiveAndEnabled(); },
        [](Component* c) { c->Update(); });

    CallHook(hooks.stepCoroutines, "coroutine step");
    if (hooks.stepTweens)
        ExceptionBoundary::Run(nullptr, "tween step",
                               [&] { hooks.stepTweens(Time::deltaTime(), Time::unscaledDeltaTime()); });
    Physics2D::Step();

    ForEachLive(
        "LateUpdate", [](Component* c) { return c->started_ && c->isActiveAndEnabled(); },
        [](Component* c) { c->LateUpdate(); });

    CallHook(e.render, "render");
    CallHook(hooks.stepEndOfFrame, "end-of-frame coroutine step");
    World::ProcessDestroys();
    e.inFrame = false;
}

void Engine::SetRenderHook(std::function<void()> hook) { gEngine->render = std::move(hook); }

bool Engine::isInFrame() { return gEngine->inFrame; }

void Engine::Reset() {
    World::Clear();
    SceneManager::Reset();
    Input::Reset();
    Physics2D::Reset();
    CallHook(gHooks->clear, "reset");
    CallHook(gHooks->clearUi, "UI reset");
    Time::SetTimeScale(1);
}

namespace {
template <class Call>
void Broadcast(const char* name, Call&& call) {
    std::vector<Ref<Component>> all;
    for (auto& go : World::Objects())
        if (go->activeInHierarchy())
            for (auto& c : go->components()) all.emplace_back(c.get());
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->gameObject()->activeInHierarchy())
            ExceptionBoundary::Run(c, name, [&] { call(c); });
}
}  // namespace

void Engine::SendApplicationPause(bool paused) {
    Broadcast("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    Broadcast("OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); });
}
