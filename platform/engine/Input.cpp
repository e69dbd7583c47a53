#include "platform/engine/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>

#include "platform/engine/NoDestroy.h"
#include "platform/engine/Time.h"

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

    // The pad, fed in order and applied at the input step.
    struct PadEvent {
        enum class Kind { Connect, Disconnect, Down, Up, Stick } kind;
        PadButton button = PadButton::A;
        Vec2 stick;
    };
    std::vector<PadEvent> queuedPad;
    static constexpr size_t kButtons = static_cast<size_t>(PadButton::DpadDown) + 1;
    bool pad = false;
    std::array<bool, kButtons> padHeld{}, padDown{};
    Vec2 stick;
    // Menu steps: this frame's, and the pad direction held with when it steps again.
    std::optional<NavStep> nav;
    std::optional<NavStep> padNavHeld;
    float padNavRepeatAt = 0;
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

void Input::PadConnected(bool connected) {
    gInput->queuedPad.push_back({connected ? InputState::PadEvent::Kind::Connect : InputState::PadEvent::Kind::Disconnect, PadButton::A, {}});
}
void Input::PadButtonDown(PadButton b) { gInput->queuedPad.push_back({InputState::PadEvent::Kind::Down, b, {}}); }
void Input::PadButtonUp(PadButton b) { gInput->queuedPad.push_back({InputState::PadEvent::Kind::Up, b, {}}); }
void Input::PadStick(Vec2 v) {
    // Outside input: a NaN or an overshoot would steer the racket off the court.
    auto clean = [](float f) { return std::isfinite(f) ? std::clamp(f, -1.f, 1.f) : 0.f; };
    gInput->queuedPad.push_back({InputState::PadEvent::Kind::Stick, PadButton::A, {clean(v.x), clean(v.y)}});
}
void Input::Wheel(float notches) { gInput->queuedWheel += notches; }

bool Input::mousePresent() { return gInput->mouse; }
Vec2 Input::mousePosition() { return gInput->mousePos; }

bool Input::GetKeyDown(KeyCode key) {
    const auto& k = gInput->frameKeys;
    return std::find(k.begin(), k.end(), key) != k.end();
}

bool Input::anyKeyDown() { return !gInput->frameKeys.empty(); }

namespace {
bool KeyHeld(const InputState& s, KeyCode key) { return std::find(s.held.begin(), s.held.end(), key) != s.held.end(); }
}  // namespace

bool Input::GetKey(KeyCode key) {
    const InputState& s = *gInput;
    if (KeyHeld(s, key)) return true;
    // The pad's D-pad or stick holds the arrows too, so whatever steers by the arrows steers by it.
    auto pad = [&](PadButton b, float stick) { return s.padHeld[static_cast<size_t>(b)] || stick > kStickDeadZone; };
    switch (key) {
    case KeyCode::Left: return pad(PadButton::DpadLeft, -s.stick.x);
    case KeyCode::Right: return pad(PadButton::DpadRight, s.stick.x);
    case KeyCode::Up: return pad(PadButton::DpadUp, s.stick.y);
    case KeyCode::Down: return pad(PadButton::DpadDown, -s.stick.y);
    default: return false;
    }
}

void Input::UseKey(KeyCode key) {
    auto& k = gInput->frameKeys;
    k.erase(std::remove(k.begin(), k.end(), key), k.end());
}

bool Input::padConnected() { return gInput->pad; }
bool Input::GetPadButtonDown(PadButton b) { return gInput->padDown[static_cast<size_t>(b)]; }
bool Input::GetPadButton(PadButton b) { return gInput->padHeld[static_cast<size_t>(b)]; }
Vec2 Input::padStick() { return gInput->stick; }

namespace {
// The stick past its dead zone, rescaled so it starts from 0 there.
float StickAxis(float v) {
    const float a = std::abs(v);
    if (a <= Input::kStickDeadZone) return 0;
    return std::copysign((a - Input::kStickDeadZone) / (1 - Input::kStickDeadZone), v);
}
}  // namespace

Vec2 Input::directional() {
    const InputState& s = *gInput;
    auto held = [&](KeyCode k, KeyCode alt, PadButton b) {
        return (KeyHeld(s, k) || KeyHeld(s, alt) || s.padHeld[static_cast<size_t>(b)]) ? 1.f : 0.f;
    };
    Vec2 d{held(KeyCode::Right, KeyCode::D, PadButton::DpadRight) - held(KeyCode::Left, KeyCode::A, PadButton::DpadLeft),
           held(KeyCode::Up, KeyCode::Up, PadButton::DpadUp) - held(KeyCode::Down, KeyCode::Down, PadButton::DpadDown)};
    d.x = std::clamp(d.x + StickAxis(s.stick.x), -1.f, 1.f);
    d.y = std::clamp(d.y + StickAxis(s.stick.y), -1.f, 1.f);
    return d;
}

std::optional<NavStep> Input::navigation() { return gInput->nav; }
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

void ApplyPad(InputState& s) {
    using Kind = InputState::PadEvent::Kind;
    s.padDown.fill(false);
    for (const auto& e : s.queuedPad) {
        const auto b = static_cast<size_t>(e.button);
        switch (e.kind) {
        case Kind::Connect: s.pad = true; break;
        case Kind::Disconnect:
            s.pad = false;
            s.padHeld.fill(false);
            s.stick = {};
            break;
        case Kind::Down:
            if (!s.pad) break;
            s.padHeld[b] = s.padDown[b] = true;
            // The face buttons answer as the keys do: A confirms, B goes back, Start pauses.
            if (e.button == PadButton::A) s.frameKeys.push_back(KeyCode::Return);
            if (e.button == PadButton::B) s.frameKeys.push_back(KeyCode::Escape);
            if (e.button == PadButton::Start) s.frameKeys.push_back(KeyCode::P);
            break;
        case Kind::Up: s.padHeld[b] = false; break;
        case Kind::Stick:
            if (s.pad) s.stick = e.stick;
            break;
        }
    }
    s.queuedPad.clear();
}

// The pad's direction for menus: a D-pad button held, else the stick pushed over half way
// (along its larger axis).
std::optional<NavStep> PadDirection(const InputState& s) {
    auto held = [&](PadButton b) { return s.padHeld[static_cast<size_t>(b)]; };
    if (held(PadButton::DpadLeft)) return NavStep::Left;
    if (held(PadButton::DpadRight)) return NavStep::Right;
    if (held(PadButton::DpadUp)) return NavStep::Up;
    if (held(PadButton::DpadDown)) return NavStep::Down;
    const Vec2 v = s.stick;
    if (std::max(std::abs(v.x), std::abs(v.y)) < Input::kStickStep) return std::nullopt;
    if (std::abs(v.x) >= std::abs(v.y)) return v.x < 0 ? NavStep::Left : NavStep::Right;
    return v.y < 0 ? NavStep::Down : NavStep::Up;
}

void ApplyNavigation(InputState& s) {
    s.nav.reset();
    for (KeyCode k : s.frameKeys) {
        switch (k) {
        case KeyCode::Left: s.nav = NavStep::Left; break;
        case KeyCode::Right: s.nav = NavStep::Right; break;
        case KeyCode::Up: s.nav = NavStep::Up; break;
        case KeyCode::Down: s.nav = NavStep::Down; break;
        case KeyCode::Tab: s.nav = NavStep::Next; break;
        case KeyCode::BackTab: s.nav = NavStep::Previous; break;
        default: continue;
        }
        break;  // one step a frame: the first key of it
    }
    // A D-pad press that came and went within the frame still steps once.
    const std::pair<PadButton, NavStep> taps[] = {{PadButton::DpadLeft, NavStep::Left},
                                                  {PadButton::DpadRight, NavStep::Right},
                                                  {PadButton::DpadUp, NavStep::Up},
                                                  {PadButton::DpadDown, NavStep::Down}};
    const float now = Time::unscaledTime();
    const std::optional<NavStep> dir = PadDirection(s);
    if (dir && dir != s.padNavHeld) {
        if (!s.nav) s.nav = dir;
        s.padNavRepeatAt = now + Input::kRepeatDelay;
    } else if (dir && now >= s.padNavRepeatAt) {
        if (!s.nav) s.nav = dir;
        s.padNavRepeatAt = now + Input::kRepeatEvery;
    } else if (!dir && !s.nav) {
        for (auto [b, step] : taps)
            if (s.padDown[static_cast<size_t>(b)]) {
                s.nav = step;
                break;
            }
    }
    s.padNavHeld = dir;
}
}  // namespace

void Input::BeginFrame() {
    InputState& s = *gInput;
    ApplyMouseKeysWheel(s);
    ApplyPad(s);
    ApplyNavigation(s);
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
