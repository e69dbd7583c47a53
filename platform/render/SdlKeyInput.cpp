/*
 * Translates SDL keys into editing keys for the EventSystem and game keys for Input. Game presses
 * and releases go through one lookup, so both ends of a key normally carry the same code; Tab with
 * Shift is the exception, settled on release.
 */
#include "platform/render/SdlKeyInput.h"

#include <optional>

#include "platform/engine/Input.h"
#include "platform/ui/EventSystem.h"

// Sees only the key symbol, so a repeat is submitted just like a first press.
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
// The game's key for an SDL key; nothing for a key that belongs to the window (F1..F12) or a
// modifier alone.
std::optional<KeyCode> GameKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_p: return KeyCode::P;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_a: return KeyCode::A;
    case SDLK_d: return KeyCode::D;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_TAB: return KeyCode::Tab;
    default:
        // SDL numbers F1 to F12 consecutively, so a range test covers them; F13 and up fall
        // through to Other.
        if (sym >= SDLK_F1 && sym <= SDLK_F12) return std::nullopt;
        if (sym == SDLK_LSHIFT || sym == SDLK_RSHIFT || sym == SDLK_LCTRL || sym == SDLK_RCTRL || sym == SDLK_LALT ||
            sym == SDLK_RALT || sym == SDLK_LGUI || sym == SDLK_RGUI || sym == SDLK_CAPSLOCK ||
            sym == SDLK_NUMLOCKCLEAR)
            return std::nullopt;
        // The remaining keys share this one code, so they register as a press without being told
        // apart.
        return KeyCode::Other;
    }
}
}  // namespace

bool SubmitGameKey(const SDL_KeyboardEvent& k) {
    // A held key would otherwise send KeyDown again with each repeat.
    if (k.repeat) return false;
    std::optional<KeyCode> key = GameKey(k.keysym.sym);
    if (!key) return false;
    if (key == KeyCode::Tab && (k.keysym.mod & KMOD_SHIFT)) key = KeyCode::BackTab;  // a step back in menus
    Input::KeyDown(*key);
    return true;
}

void SubmitGameKeyUp(const SDL_KeyboardEvent& k) {
    const std::optional<KeyCode> key = GameKey(k.keysym.sym);
    if (!key) return;
    Input::KeyUp(*key);
    // The lookup yields Tab even if the press was sent as BackTab, so both are released whatever
    // Shift is doing now.
    if (key == KeyCode::Tab) Input::KeyUp(KeyCode::BackTab);  // Shift may have gone first
}
