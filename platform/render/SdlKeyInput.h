#pragma once
// Keys from SDL, shared by the desktop window and the browser page: the keys that edit the
// selected input field, and the keys the game itself reacts to.
#include <SDL.h>

// Backspace, Return (either) and Escape go to the selected input field; false for any other key.
bool SubmitTextFieldKey(SDL_Keycode sym);
// A key the game reacts to (Input::KeyDown) goes to it; window keys (F1..F12), modifiers alone and
// repeats do not. False when the key is not the game's.
bool SubmitGameKey(const SDL_KeyboardEvent& k);
// The release of a game key (held keys glide the racket). Also sent while an input field takes
// text, so a key held into a text edit is never left held.
void SubmitGameKeyUp(const SDL_KeyboardEvent& k);
