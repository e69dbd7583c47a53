#pragma once
// Touch input. Positions are screen pixels of the 1080x1920 portrait screen (Camera's screen
// size), origin at the bottom-left, y up, the same space Camera::ScreenToWorldPoint and the UI
// canvas use. The desktop loop maps window pixels (letterbox included) into this space before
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
#include <vector>

#include "platform/engine/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, P, Return, Backspace, Space, Left, Right, A, D, Other };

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
    // Held after this frame's input step.
    static bool GetKey(KeyCode key);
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

    // Engine use.
    static void BeginFrame();
    static void Reset();
};
