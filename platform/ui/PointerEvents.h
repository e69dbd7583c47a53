#pragma once
// Pointer event data and the handler interfaces a component implements to receive UI pointer
// events. The event system finds the handlers on the object under the pointer (or its nearest
// ancestor that has one) and calls every enabled handler component of that object.
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

struct PointerEventData {
    Vec2 position;       // canvas units, y up
    Vec2 pressPosition;  // where the current press started
    Vec2 delta;          // movement since the previous event
    Vec2 scrollDelta;    // wheel notches of a scroll event (y positive: rolled away from the player)
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerPress;          // object that took the press (gets up and click)
    Ref<GameObject> rawPointerPress;       // object the raycast hit at press time
    Ref<GameObject> pointerDrag;           // object that gets drag events
    Ref<GameObject> pointerCurrentRaycast; // object under the pointer now
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
protected:
    ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
protected:
    ~IPointerClickHandler() = default;
};
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
protected:
    ~IPointerEnterHandler() = default;
};
class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
protected:
    ~IPointerExitHandler() = default;
};
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
protected:
    ~IBeginDragHandler() = default;
};
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
protected:
    ~IDragHandler() = default;
};
class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
protected:
    ~IEndDragHandler() = default;
};
// The mouse wheel over the object: scrolling lists move by it.
class IScrollHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
protected:
    ~IScrollHandler() = default;
};
// Focus moved away from the object (a press elsewhere); input fields end their edit on it.
class IDeselectHandler {
public:
    virtual void OnDeselect() = 0;
protected:
    ~IDeselectHandler() = default;
};

enum class UiKey { Backspace, Return, Escape };

// Receives typed text while its object is the selected one (input fields).
class ITextInputHandler {
public:
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(UiKey key) = 0;
protected:
    ~ITextInputHandler() = default;
};
