#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

// Where in the live list the active, enabled components are (ascending). Most components sit on
// inactive panels; a pass visits only these. The list is worked out again whenever activation
// changed: during a pass from the current entry on (a hook may activate something further down,
// which then runs in the same pass), and in full at the start of the next pass.
struct RunnableList {
    std::vector<uint32_t> indices;
    uint32_t epoch = 0;
    size_t liveSize = 0;
    bool partial = false;  // entries before the last refresh's start may be stale

    void Refresh(const std::vector<Component*>& live, size_t from) {
        indices.erase(std::lower_bound(indices.begin(), indices.end(), static_cast<uint32_t>(from)), indices.end());
        for (size_t i = from; i < live.size(); ++i)
            if (live[i]->IsAlive() && live[i]->isActiveAndEnabled()) indices.push_back(static_cast<uint32_t>(i));
        epoch = GameObject::activationEpoch();
        liveSize = live.size();
        partial = from > 0;
    }
};
NoDestroy<RunnableList> gRunnable;

// Calls `hook` on each joined component that may run it. The list does not grow during a frame
// (new components join at the next frame start); destroyed entries stay until the destroy step.
template <class Pred, class Call>
void ForEachLive(const char* name, Pred&& eligible, Call&& call) {
    auto& live = World::Live();
    RunnableList& runnable = *gRunnable;
    if (runnable.partial || runnable.epoch != GameObject::activationEpoch() || runnable.liveSize != live.size())
        runnable.Refresh(live, 0);
    for (size_t k = 0; k < runnable.indices.size(); ++k) {
        const size_t i = runnable.indices[k];
        Component* c = live[i];
        if (c->IsAlive() && eligible(c)) ExceptionBoundary::Run(c, name, [&] { call(c); });
        if (runnable.epoch != GameObject::activationEpoch()) runnable.Refresh(live, i + 1);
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
