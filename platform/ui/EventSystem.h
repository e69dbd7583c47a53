#pragma once
// Routes the one pointer (first finger or the mouse) to UI widgets.
//
// A press raycasts the canvases in draw order and takes the topmost graphic with raycastTarget
// under the pointer (so a transparent full-screen image blocks what is behind it). From that
// object the event climbs to the nearest object that has a handler for it, and every enabled
// handler component of that object is called. An object that is inactive, inside a
// CanvasGroup with interactable off, or whose Selectable is not interactable takes the event
// but does nothing with it (it still blocks).
//
// Press: enter (whole hierarchy under the pointer), down. Move: exit/enter as the pointer leaves
// or enters objects; past dragThreshold the nearest drag handler begins a drag, and if that is
// not the pressed object the press is cancelled (up, no click). Release: up, click when released
// over the object that took the press, end drag, then exit for everything under the pointer (a
// finger leaves the screen).
//
// Every object is held by Ref and re-checked before each call, so a handler may deactivate or
// destroy its own widget (or anything else) inside the callback.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/ExceptionBoundary.h"
#include "platform/ui/PointerEvents.h"

class EventSystem {
public:
    // Pointer in canvas units (x right, y up).
    static void PointerDown(Vec2 canvasPos);
    static void PointerMove(Vec2 canvasPos);
    static void PointerUp(Vec2 canvasPos);
    // Wheel notches at a canvas point: the nearest scroll handler under it moves.
    static void Scroll(Vec2 canvasPos, float notches);
    static bool isPointerDown();
    static Vec2 pointerPosition();

    // The frame's input step: applies the engine's pointer events of this frame.
    static void ProcessFrameInput();
    // Hooks the input step and the engine reset (done by the first canvas).
    static void InstallFrameHooks();

    // Topmost raycast target at a canvas point, or nullptr; all of them, topmost first.
    static GameObject* RaycastTop(Vec2 canvasPos);
    static std::vector<GameObject*> RaycastAll(Vec2 canvasPos);
    // Whether the current (or last) press started on a UI raycast target.
    static bool IsPointerOverGameObject();

    // Active, not in a non-interactable group, no non-interactable Selectable on it.
    static bool AcceptsEvents(const GameObject* obj);

    // Keyboard focus (input fields). Selecting another object deselects the previous one.
    static GameObject* currentSelected();
    static void SetSelected(GameObject* obj);
    static void SubmitText(std::string_view utf8);
    static void SubmitKey(UiKey key);
    // Installed by the desktop backend to switch the platform's text input on and off.
    static inline std::function<void(bool active)> onTextInputActive;

    static inline float dragThreshold = 10;  // canvas units

    // Forgets pointer and focus state without sending events (engine reset, tests).
    static void Reset();

    // Climbs from `start` to the nearest active object with an enabled handler of type H.
    template <class H>
    static GameObject* FindHandler(GameObject* start);
    // Calls `call(handler)` on every enabled H component of `target`; false when none ran.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& call);
};

template <class H>
GameObject* EventSystem::FindHandler(GameObject* start) {
    for (GameObject* obj = start; obj;) {
        if (obj->IsAlive() && obj->activeInHierarchy())
            for (auto& c : obj->components())
                if (c->IsAlive() && c->enabled() && dynamic_cast<H*>(c.get())) return obj;
        Transform* parent = obj->transform()->parent();
        obj = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* target, F&& call) {
    if (!target || !target->IsAlive() || !AcceptsEvents(target)) return false;
    // Collect first: a handler may add or destroy components of this object.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (c->IsAlive() && c->enabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    bool ran = false;
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c) continue;
        ExceptionBoundary::Run(c, "UI event", [&] { call(*dynamic_cast<H*>(c)); });
        ran = true;
    }
    return ran;
}
