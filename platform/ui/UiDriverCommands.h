#pragma once
// What the automation driver needs from the UI: tapping a widget and the widget fields of `dump`.
#include "platform/engine/Json.h"

#include <string>

class GameObject;

namespace UiDriver {
// Frames the driver runs after Tap so the press and the release both reach the widget.
constexpr int kTapFrames = 2;

// Queues a press and a release at the centre of `obj` through the engine's input. Fails (false,
// with a message) when the object is not an active, interactable widget, or when something else
// in front of it would take the press.
bool Tap(GameObject* obj, std::string& error);

// Adds `text`, `interactable`, `isOn` and `value` for the widgets on `obj` (only those present).
void DumpWidgetFields(const GameObject* obj, Json& out);
}  // namespace UiDriver
