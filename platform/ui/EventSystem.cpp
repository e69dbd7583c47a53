/*
 * Turns each frame's pointer and wheel input into handler calls on UI objects, keeping the press,
 * hover and selection in one static state between calls. ProcessFrameInput converts screen points
 * to canvas units and feeds them to PointerDown, PointerMove and PointerUp, which raycast the
 * tree, refresh the hover list and dispatch through FindHandler and Execute. The press and drag
 * targets are chosen at the press and kept until release, so moves and releases count only after a
 * press. Key focus runs last, and submitted text and keys go to the selected object.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/FrameHooks.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyFocus.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTree.h"

namespace {

struct State {
    PointerEventData data;
    bool down = false;
    // Written only at a press, so the answer outlasts the release until the next press or a reset.
    bool overUi = false;
    std::vector<Ref<GameObject>> hovered;  // object under the pointer and its ancestors
    Ref<GameObject> selected;
};

State& state() {
    static State s;
    return s;
}

// The hit object comes first and its root last, which gives UpdateHover its nearest-first order.
std::vector<Ref<GameObject>> Chain(GameObject* hit) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* obj = hit; obj;) {
        out.emplace_back(obj);
        Transform* p = obj->transform()->parent();
        obj = p ? p->gameObject() : nullptr;
    }
    return out;
}

bool Contains(const std::vector<Ref<GameObject>>& list, GameObject* obj) {
    return std::any_of(list.begin(), list.end(), [obj](const Ref<GameObject>& r) { return r.Get() == obj; });
}

// Exit for objects the pointer left, enter for objects it reached (nearest first).
void UpdateHover(GameObject* hit) {
    auto& s = state();
    auto next = hit ? Chain(hit) : std::vector<Ref<GameObject>>{};
    auto previous = s.hovered;
    // Stored before any callback, so a handler that causes another hover update compares against
    // the new list; the loops run on local copies for the same reason. Moving from button A to
    // button B in one panel sends exit to A and enter to B, while the panel, being in both lists,
    // hears nothing.
    s.hovered = next;
    for (auto& ref : previous)
        if (GameObject* obj = ref.Get(); obj && !Contains(next, obj))
            EventSystem::Execute<IPointerExitHandler>(obj, [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    for (auto& ref : next)
        if (GameObject* obj = ref.Get(); obj && !Contains(previous, obj))
            EventSystem::Execute<IPointerEnterHandler>(obj, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

void SetPosition(Vec2 pos) {
    auto& d = state().data;
    d.delta = pos - d.position;
    d.position = pos;
}

}  // namespace

bool EventSystem::AcceptsEvents(const GameObject* obj) {
    if (!obj || !obj->IsAlive() || !obj->activeInHierarchy()) return false;
    if (!CanvasGroup::Combined(obj).interactable) return false;
    // Only enabled Selectables on the object itself count; ancestors can refuse input through
    // their groups alone.
    for (auto& c : obj->components())
        if (auto* sel = dynamic_cast<Selectable*>(c.get()); sel && c->IsAlive() && c->enabled() && !sel->IsInteractable())
            return false;
    return true;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 pos) {
    std::vector<GameObject*> hits;
    UiTree::ForEach([&](const UiTree::Visit& v) {
        if (!v.group.blocksRaycasts) return;
        if (v.clip && !v.clip->Contains(pos)) return;
        for (auto& c : v.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !c->IsAlive() || !c->enabled() || !g->raycastTarget) continue;
            Affine2 inv;
            // A transform with no inverse, such as one scaled to zero, has no area to hit.
            // Otherwise the point is taken into local space, so the plain rectangle test also
            // holds for rotated or scaled objects: with an origin at (500, 300) and scale 2,
            // canvas point (520, 310) becomes (10, 5).
            if (!v.node.toCanvas.TryInverse(inv)) continue;
            if (v.node.LocalRect().Contains(inv.Apply(pos))) {
                hits.push_back(v.object);
                break;
            }
        }
    });
    // The walk goes in draw order, bottom first, so the reversed list starts with the topmost hit.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 pos) {
    auto hits = RaycastAll(pos);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::PointerDown(Vec2 pos) {
    auto& s = state();
    if (s.down) PointerUp(s.data.position);  // a lost release: finish the old press first
    s.down = true;
    s.data.position = pos;
    s.data.delta = {};
    s.data.pressPosition = pos;
    s.data.dragging = false;
    s.data.eligibleForClick = true;

    GameObject* hit = RaycastTop(pos);
    s.overUi = hit != nullptr;
    s.data.pointerCurrentRaycast = hit;
    s.data.rawPointerPress = hit;

    // Focus follows the press: pressing anything but the selected field deselects it.
    GameObject* textTarget = FindHandler<ITextInputHandler>(hit);
    // Runs before the press is delivered, so the old field ends its edit before the newly pressed
    // widget reacts. A press on a child of the selected field climbs to the field and keeps it
    // selected.
    if (s.selected && s.selected.Get() != textTarget) SetSelected(nullptr);

    UpdateHover(hit);

    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    // A widget with only a click handler is still remembered as pressed, as the release needs it
    // to decide on a click.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    s.data.pointerPress = press;
    s.data.pointerDrag = FindHandler<IDragHandler>(hit);
    if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void EventSystem::PointerMove(Vec2 pos) {
    auto& s = state();
    if (!s.down) return;
    SetPosition(pos);
    GameObject* hit = RaycastTop(pos);
    s.data.pointerCurrentRaycast = hit;
    UpdateHover(hit);

    GameObject* drag = s.data.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point, not from the last move, so slow drags add up: at a threshold
    // of 10, moves of 4 units each start the drag on the third, at 12.
    if (!s.data.dragging && (pos - s.data.pressPosition).Length() >= dragThreshold) {
        s.data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
        GameObject* press = s.data.pointerPress.Get();
        // When one object takes both press and drag, it stays pressed and can still get a click
        // after the drag.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
            s.data.eligibleForClick = false;
            s.data.pointerPress = nullptr;
        }
    }
    if (s.data.dragging)
        if (GameObject* d = s.data.pointerDrag.Get())
            Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(s.data); });
}

void EventSystem::PointerUp(Vec2 pos) {
    auto& s = state();
    if (!s.down) return;
    SetPosition(pos);
    // Cleared before the callbacks, so a handler that calls PointerUp again returns at once.
    s.down = false;
    GameObject* hit = RaycastTop(pos);
    s.data.pointerCurrentRaycast = hit;
    if (!Contains(s.hovered, hit)) UpdateHover(hit);

    Ref<GameObject> press = s.data.pointerPress;
    if (GameObject* p = press.Get())
        Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    // The release climbs from its own hit, so letting go over a button's label still clicks the
    // button. The reference is read again because the up handler may have destroyed the object.
    if (GameObject* p = press.Get(); p && s.data.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == p)
        Execute<IPointerClickHandler>(p, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
    if (s.data.dragging)
        if (GameObject* d = s.data.pointerDrag.Get())
            Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });

    s.data.pointerPress = nullptr;
    s.data.pointerDrag = nullptr;
    s.data.dragging = false;
    s.data.eligibleForClick = false;
    UpdateHover(nullptr);
}

bool EventSystem::isPointerDown() { return state().down; }
Vec2 EventSystem::pointerPosition() { return state().data.position; }
bool EventSystem::IsPointerOverGameObject() { return state().overUi; }

void EventSystem::Scroll(Vec2 canvasPos, float notches) {
    GameObject* target = FindHandler<IScrollHandler>(RaycastTop(canvasPos));
    if (!target) return;
    // Uses its own event data, so turning the wheel during a press leaves that press and its drag
    // untouched.
    PointerEventData data;
    data.position = canvasPos;
    data.scrollDelta = {0, notches};
    data.pointerCurrentRaycast = target;
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::ProcessFrameInput() {
    for (const PointerEvent& e : Input::pointerEvents()) {
        switch (e.kind) {
        case PointerEvent::Kind::Down: PointerDown(Canvas::ScreenToCanvas(e.position)); break;
        case PointerEvent::Kind::Move: PointerMove(Canvas::ScreenToCanvas(e.position)); break;
        case PointerEvent::Kind::Up: PointerUp(Canvas::ScreenToCanvas(e.position)); break;
        }
    }
    // The wheel goes to the list under the mouse (or under the finger, if one is down).
    if (const float notches = Input::wheelDelta(); notches != 0) {
        const bool finger = Input::touchCount() > 0;
        if (finger || Input::mousePresent())
            Scroll(Canvas::ScreenToCanvas(finger ? Input::GetTouch(0).position : Input::mousePosition()), notches);
    }
    // Comes after the pointer events because it checks the selected text field, which a press in
    // this frame may have changed.
    KeyFocus::ProcessFrameInput();
}

void EventSystem::InstallFrameHooks() {
    FrameHooks& hooks = FrameHooks::Get();
    // A hook already set is kept, so repeated calls are harmless.
    if (!hooks.processUiInput) hooks.processUiInput = [] { ProcessFrameInput(); };
    if (!hooks.clearUi) hooks.clearUi = [] { Reset(); };
}

GameObject* EventSystem::currentSelected() { return state().selected.Get(); }

void EventSystem::SetSelected(GameObject* obj) {
    auto& s = state();
    GameObject* old = s.selected.Get();
    if (old == obj) return;
    // Set before the handlers run, so one that selects this same object again returns early.
    s.selected = obj;
    if (old && old->IsAlive()) {
        std::vector<Ref<Component>> handlers;
        // Unlike Execute, this skips the enabled and active checks, so a field that was just
        // disabled or hidden still hears that it lost focus.
        for (auto& c : old->components())
            if (c->IsAlive() && dynamic_cast<IDeselectHandler*>(c.get())) handlers.emplace_back(c.get());
        for (auto& ref : handlers)
            if (Component* c = ref.Get())
                ExceptionBoundary::Run(c, "UI deselect", [&] { dynamic_cast<IDeselectHandler*>(c)->OnDeselect(); });
    }
    // True only if the object itself takes text; selecting a label inside a field does not count.
    bool wantsText = obj && FindHandler<ITextInputHandler>(obj) == obj;
    if (onTextInputActive) ExceptionBoundary::Run(nullptr, "text input switch", [&] { onTextInputActive(wantsText); });
}

void EventSystem::SubmitText(std::string_view utf8) {
    if (GameObject* obj = currentSelected())
        Execute<ITextInputHandler>(obj, [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::SubmitKey(UiKey key) {
    if (GameObject* obj = currentSelected())
        Execute<ITextInputHandler>(obj, [&](ITextInputHandler& h) { h.OnKey(key); });
}

void EventSystem::Reset() {
    // The frame hooks, the text input callback and the drag threshold stay as they are.
    state() = State{};
    KeyFocus::Reset();
}
