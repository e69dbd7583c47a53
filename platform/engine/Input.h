#pragma once
// Touch input. Positions are screen points (Screen: the 1080x1920 canvas's units over the whole
// screen, 1080x1920 at 9:16), origin at the bottom-left, y up, the space Camera::ScreenToWorldPoint
// takes and Canvas::ScreenToCanvas maps onto the UI. The desktop loop maps window pixels (letterbox included) into this space before
// feeding, and the automation driver feeds it directly.
//
// Feeding: PointerDown / PointerMove / PointerUp queue events at any time; the frame loop applies
// them at its input step. The mouse's left button acts as one finger, so there is at most one
// touch. A touch pressed and released within one frame is still seen: it reads Began that frame
// and Ended the next.
//
// The desktop also has a mouse pointer that is there without a button (hover), keys and a
// wheel. They are fed the same way and read for the frame they were applied in. A key is also
// held from its press to its release (the racket glides while an arrow is held); a key pressed
// and released within one frame is held for that frame.
//
// A game controller (the desktop's SDL pad, the page's Gamepad API, the driver's `pad`) feeds its
// buttons and left stick here too. Its A, B and Start also press Return, Escape and P, so
// whatever answers a key (a card that goes on, the back key, the rally's pause) answers the pad
// the same way, and its D-pad or stick holds the arrows (GetKey), so the racket glides by it as
// by the arrow keys. Two merged readings serve the rest: `directional()` is the direction held
// now (arrows or A/D, D-pad, stick; -1..1) and `navigation()` the menu step made this frame (an
// arrow, Tab, a D-pad press, the stick pushed over; a held pad repeats).
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, P, Return, Backspace, Space, Left, Right, A, D, Up, Down, Tab, BackTab, Other };

enum class PadButton { A, B, Start, DpadLeft, DpadRight, DpadUp, DpadDown };

// A menu step: a direction on the screen, or the next / previous button in reading order.
enum class NavStep { Left, Right, Up, Down, Next, Previous };

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
};

class Input {
public:
    // 1 while a finger is down, and in the frame it lifts (phase Ended); else 0.
    static int touchCount();
    // Index 0 only; a default Touch when there is none.
    static Touch GetTouch(int index);

    // The events applied at this frame's input step, in order (for the UI's pointer handling).
    static const std::vector<PointerEvent>& pointerEvents();

    // The mouse pointer, button or not: inside the window after this frame's events, and where.
    // A finger on the screen takes it away until the mouse moves again.
    static bool mousePresent();
    static Vec2 mousePosition();
    // Keys pressed this frame.
    static bool GetKeyDown(KeyCode key);
    static bool anyKeyDown();
    // Held after this frame's input step. A pad's D-pad or stick (past its dead zone) holds the
    // arrows too, so whatever steers by the arrows steers by the pad.
    static bool GetKey(KeyCode key);
    // A key this frame was used up (a menu pressed a button with it): nothing else reads it.
    static void UseKey(KeyCode key);

    // The game controller: connected, its buttons (pressed this frame / held) and left stick
    // (x right, y up, -1..1).
    static bool padConnected();
    static bool GetPadButtonDown(PadButton button);
    static bool GetPadButton(PadButton button);
    static Vec2 padStick();

    // Direction held now, each axis -1..1 (x right, y up): the arrow keys, the D-pad and the
    // stick past its dead zone, added up.
    static Vec2 directional();
    // The menu step of this frame, if any.
    static std::optional<NavStep> navigation();
    // Wheel notches this frame: positive rolls away from the player (the list moves up).
    static float wheelDelta();

    // Feed.
    static void PointerDown(Vec2 screen);
    static void PointerMove(Vec2 screen);
    static void PointerUp();
    static void PointerHover(Vec2 screen);  // the mouse is at this point (button or not)
    static void PointerLeave();             // the mouse left the window, or a finger took over
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void ReleaseKeys();  // every held key let go (the window lost the keyboard)
    static void Wheel(float notches);
    // A controller plugged in or out (out lets go of everything it held); buttons and the stick.
    static void PadConnected(bool connected);
    static void PadButtonDown(PadButton button);
    static void PadButtonUp(PadButton button);
    static void PadStick(Vec2 value);

    static constexpr float kStickDeadZone = 0.25f;  // a resting stick drifts; below this it is centred
    static constexpr float kStickStep = 0.5f;       // pushed this far, the stick makes a menu step
    static constexpr float kRepeatDelay = 0.4f;     // a held D-pad or stick steps again after this
    static constexpr float kRepeatEvery = 0.15f;    // ... and then this often (real seconds)

    // Engine use.
    static void BeginFrame();
    static void Reset();
};
