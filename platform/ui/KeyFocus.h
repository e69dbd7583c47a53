#pragma once
// Menus without a pointer: the arrow keys, Tab and a game controller move a focus over the
// buttons and toggles of the screen on top, Enter, Space or the pad's A press the focused one,
// and Backspace goes back as Escape (and the pad's B, which presses Escape) does.
//
// The buttons that can take the focus are those a press at their centre would reach now: active,
// interactable, on the canvas, and not covered by anything that takes the pointer (a popup's dim
// backdrop, a full-screen ad). So only the screen on top offers its buttons, and no list of
// screens is kept. When the focused button stops being one of them (its popup closed, another
// came over it), the focus goes back to the button that was covered last and shows again (the
// one that opened the popup now closed), else to the primary button of what is on top now.
//
// The ring shows once a key or the pad moves or presses, and hides on the next touch or click:
// a pointer player never sees it. Steps run in the UI input step, after the pointer's events;
// a key that pressed or moved is used up there (Input::UseKey), so nothing later in the frame
// reads it again. Nothing happens while the game says the keys are somebody else's (a rally) or
// while an input field takes the keys.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

class GameObject;
class UiPainter;

class KeyFocus {
public:
    struct Hooks {
        // True while the keys belong to something else (a rally and its pause card).
        std::function<bool()> keysTaken;
        // The button the focus starts on among the screen's buttons (in draw order); unset or
        // null: the first.
        std::function<GameObject*(const std::vector<GameObject*>& buttons)> primaryOf;
        // Backspace: go back (close the popup on top), as Escape does.
        std::function<void()> back;
    };
    static Hooks& hooks();

    static GameObject* focused();
    static bool ringVisible();
    // The buttons that can take the focus now, in draw order.
    static std::vector<GameObject*> Candidates();
    // Puts the focus (and the ring) on `obj`.
    static void Focus(GameObject* obj);
    // One menu step: the nearest button that way (or the next / previous in reading order).
    // False when none is there, the focus stays.
    static bool Move(NavStep step);
    // Presses the focused button as a click would; false when there is none.
    static bool Press();

    // The UI input step (EventSystem calls it after the pointer's events).
    static void ProcessFrameInput();
    // Drawn after the UI, around the focused button's rectangle.
    static void DrawRing(UiPainter& painter);

    static constexpr std::string_view kRingSprite = "ring_focus";
    static constexpr float kRingOutset = 18;  // canvas units around the button

    static void Reset();
};
