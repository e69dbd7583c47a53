#pragma once
// Keyboard text for input fields on the desktop. The window's event loop passes every SDL event
// to HandleEvent; Install switches SDL's text input on only while a field is focused (so typing
// is not captured otherwise, and IME windows appear only then).
union SDL_Event;

namespace UiSdlInput {
void Install();
// True when the event was text for the focused field (the caller may skip it).
bool HandleEvent(const SDL_Event& event);
}  // namespace UiSdlInput
