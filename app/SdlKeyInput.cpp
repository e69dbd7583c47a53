/*
 * Sorts SDL key presses into two routes: editing keys for a text field go to the event system,
 * game and menu keys to the engine's input. Both submit functions return whether the key was
 * passed on. Presses and releases of step keys share one mapping, and only those keys get a KeyUp
 * here.
 */
#include "app/SdlKeyInput.h"

#include <optional>

#include "platform/engine/Input.h"
#include "platform/ui/EventSystem.h"

bool SubmitTextFieldKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_BACKSPACE: EventSystem::SubmitKey(UiKey::Backspace); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: EventSystem::SubmitKey(UiKey::Return); return true;
    case SDLK_ESCAPE: EventSystem::SubmitKey(UiKey::Escape); return true;
    default: return false;
    }
}

namespace {
// Arrows and Tab, which menus step with (and a held arrow steers).
std::optional<KeyCode> StepKey(const SDL_KeyboardEvent& k) {
    switch (k.keysym.sym) {
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_TAB: return (k.keysym.mod & KMOD_SHIFT) ? KeyCode::BackTab : KeyCode::Tab;
    default: return std::nullopt;
    }
}
}  // namespace

void ReleaseGameKey(const SDL_KeyboardEvent& k) {
    if (auto key = StepKey(k)) {
        Input::KeyUp(*key);
        // Shift may change while Tab is held: pressed with Shift it went down as BackTab, but if
        // Shift is let go first the release maps to Tab. Releasing both leaves neither stuck.
        if (*key == KeyCode::Tab || *key == KeyCode::BackTab) Input::KeyUp(*key == KeyCode::Tab ? KeyCode::BackTab : KeyCode::Tab);
    }
}

bool SubmitGameKey(const SDL_KeyboardEvent& k) {
    // Auto-repeat of a held key is not a new press.
    if (k.repeat) return false;
    const SDL_Keycode sym = k.keysym.sym;
    if (auto step = StepKey(k)) {
        Input::KeyDown(*step);
        return true;
    }
    // Keys not named below still count as a press, so the letter Q arrives as Other; F1 to F12,
    // modifiers and lock keys are turned away.
    KeyCode key = KeyCode::Other;
    switch (sym) {
    case SDLK_ESCAPE: key = KeyCode::Escape; break;
    case SDLK_p: key = KeyCode::P; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = KeyCode::Return; break;
    case SDLK_BACKSPACE: key = KeyCode::Backspace; break;
    case SDLK_SPACE: key = KeyCode::Space; break;
    default:
        if (sym >= SDLK_F1 && sym <= SDLK_F12) return false;
        if (sym == SDLK_LSHIFT || sym == SDLK_RSHIFT || sym == SDLK_LCTRL || sym == SDLK_RCTRL || sym == SDLK_LALT ||
            sym == SDLK_RALT || sym == SDLK_LGUI || sym == SDLK_RGUI || sym == SDLK_CAPSLOCK ||
            sym == SDLK_NUMLOCKCLEAR)
            return false;
        break;
    }
    Input::KeyDown(key);
    return true;
}
