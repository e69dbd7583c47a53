#include "platform/engine/Input.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "platform/engine/NoDestroy.h"

namespace {
struct InputState {
    std::deque<PointerEvent> queued;
    std::vector<PointerEvent> frameEvents;
    bool down = false;     // finger on the screen after this frame's events
    bool visible = false;  // a touch is reported this frame
    Touch touch;
    // The mouse: the latest hover feed wins at the next input step.
    std::optional<Vec2> queuedMouse;  // a hover since the last step
    bool queuedLeave = false;         // a leave since the last step (before any later hover)
    bool mouse = false;
    Vec2 mousePos;
    std::vector<KeyCode> queuedKeys, frameKeys;
    std::vector<KeyCode> queuedUps, held;
    float queuedWheel = 0, frameWheel = 0;
};
NoDestroy<InputState> gInput;
}  // namespace

int Input::touchCount() { return gInput->visible ? 1 : 0; }

Touch Input::GetTouch(int index) { return index == 0 && gInput->visible ? gInput->touch : Touch{}; }

const std::vector<PointerEvent>& Input::pointerEvents() { return gInput->frameEvents; }

void Input::PointerDown(Vec2 screen) { gInput->queued.push_back({PointerEvent::Kind::Down, screen}); }
void Input::PointerMove(Vec2 screen) { gInput->queued.push_back({PointerEvent::Kind::Move, screen}); }
void Input::PointerUp() { gInput->queued.push_back({PointerEvent::Kind::Up, {}}); }

void Input::PointerHover(Vec2 screen) { gInput->queuedMouse = screen; }

void Input::PointerLeave() {
    gInput->queuedMouse.reset();
    gInput->queuedLeave = true;
}

void Input::KeyDown(KeyCode key) { gInput->queuedKeys.push_back(key); }
void Input::KeyUp(KeyCode key) { gInput->queuedUps.push_back(key); }

void Input::ReleaseKeys() {
    InputState& s = *gInput;
    s.queuedUps.insert(s.queuedUps.end(), s.held.begin(), s.held.end());
    s.queuedUps.insert(s.queuedUps.end(), s.queuedKeys.begin(), s.queuedKeys.end());
}
void Input::Wheel(float notches) { gInput->queuedWheel += notches; }

bool Input::mousePresent() { return gInput->mouse; }
Vec2 Input::mousePosition() { return gInput->mousePos; }

bool Input::GetKeyDown(KeyCode key) {
    const auto& k = gInput->frameKeys;
    return std::find(k.begin(), k.end(), key) != k.end();
}

bool Input::anyKeyDown() { return !gInput->frameKeys.empty(); }

bool Input::GetKey(KeyCode key) {
    const auto& k = gInput->held;
    return std::find(k.begin(), k.end(), key) != k.end();
}
float Input::wheelDelta() { return gInput->frameWheel; }

namespace {
void ApplyMouseKeysWheel(InputState& s) {
    if (s.queuedLeave) s.mouse = false;
    if (s.queuedMouse) {
        s.mouse = true;
        s.mousePos = *s.queuedMouse;
    }
    s.queuedMouse.reset();
    s.queuedLeave = false;
    s.frameKeys.swap(s.queuedKeys);
    s.queuedKeys.clear();
    // A release of a key pressed in this same step waits a frame, so the key is held once.
    std::vector<KeyCode> ups;
    ups.swap(s.queuedUps);
    for (KeyCode key : ups) {
        if (std::find(s.frameKeys.begin(), s.frameKeys.end(), key) != s.frameKeys.end()) s.queuedUps.push_back(key);
        else s.held.erase(std::remove(s.held.begin(), s.held.end(), key), s.held.end());
    }
    for (KeyCode key : s.frameKeys)
        if (std::find(s.held.begin(), s.held.end(), key) == s.held.end()) s.held.push_back(key);
    s.frameWheel = s.queuedWheel;
    s.queuedWheel = 0;
}
}  // namespace

void Input::BeginFrame() {
    InputState& s = *gInput;
    ApplyMouseKeysWheel(s);
    s.frameEvents.clear();
    const Vec2 before = s.touch.position;
    const bool wasDown = s.down;
    bool began = false, ended = false;
    while (!s.queued.empty()) {
        PointerEvent e = s.queued.front();
        if (e.kind == PointerEvent::Kind::Up) {
            if (!s.down) {
                s.queued.pop_front();  // stray release
                continue;
            }
            // A touch that began this frame is shown for the whole frame; it ends next frame.
            if (began) break;
            e.position = s.touch.position;
            s.down = false;
            ended = true;
        } else if (e.kind == PointerEvent::Kind::Down) {
            // A new press after a release in the same frame waits for the next frame.
            if (ended) break;
            if (!s.down) began = true;
            s.down = true;
            s.touch.position = e.position;
        } else {
            if (ended) break;
            if (!s.down) {
                s.queued.pop_front();  // hover: no finger, nothing to report
                continue;
            }
            s.touch.position = e.position;
        }
        s.frameEvents.push_back(e);
        s.queued.pop_front();
    }

    s.visible = s.down || ended;
    if (!s.visible) return;
    s.touch.fingerId = 0;
    s.touch.deltaPosition = began || !wasDown ? Vec2{} : s.touch.position - before;
    if (began) s.touch.phase = TouchPhase::Began;
    else if (ended) s.touch.phase = TouchPhase::Ended;
    else s.touch.phase = s.touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
}

void Input::Reset() {
    InputState& s = *gInput;
    s = InputState{};
}
