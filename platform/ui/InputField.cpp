/*
 * Keeps the edited string in text_ and mirrors it to the label and placeholder. Typed text runs
 * from OnTextInput through Filter into SetText, which notifies listeners; keys remove a character
 * or end the edit. Focus is shared with EventSystem: activating selects this object, and ending
 * the edit clears that selection, which leads to OnDeselect and the final report.
 */
#include "platform/ui/InputField.h"

#include <cctype>

#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace {
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}
}  // namespace

std::string InputField::Filter(std::string_view utf8) const {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(utf8[i]);
        if (ch < 0x20 || ch == 0x7f) continue;  // control characters never enter the text
        // A minus passes only as the very first character, so "-5-3" typed into an empty field
        // becomes "-53".
        if (contentType == ContentType::IntegerNumber &&
            !(std::isdigit(ch) || (ch == '-' && text_.empty() && out.empty())))
            continue;
        out += static_cast<char>(ch);
    }
    if (characterLimit > 0) {
        // SetText does not apply the limit, so the text may already exceed it; the comparison
        // keeps the unsigned subtraction from wrapping.
        size_t room = CodePoints(text_) >= static_cast<size_t>(characterLimit)
                          ? 0 : static_cast<size_t>(characterLimit) - CodePoints(text_);
        size_t keep = 0, cps = 0;
        while (keep < out.size()) {
            size_t next = keep + 1;
            while (next < out.size() && (static_cast<unsigned char>(out[next]) & 0xC0) == 0x80) ++next;
            // Whole characters are kept until the room is used up: limit 5 with "abc" stored
            // leaves 2, so "xyz" becomes "xy".
            if (cps == room) break;
            ++cps;
            keep = next;
        }
        out.resize(keep);
    }
    return out;
}

void InputField::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = std::move(value);
    UpdateLabel();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !gameObject()->activeInHierarchy()) return;
    focused_ = true;
    EventSystem::SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
    if (EventSystem::currentSelected() == gameObject()) EventSystem::SetSelected(nullptr);  // → OnDeselect
    else OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_) return;
    std::string add = Filter(utf8);
    if (add.empty()) return;
    SetText(text_ + add);
}

void InputField::OnKey(UiKey key) {
    if (!focused_) return;
    switch (key) {
    case UiKey::Backspace: {
        if (text_.empty()) return;
        std::string t = text_;
        // Steps back to the character's lead byte: "aé" is three bytes, cut goes from 2 to 1, and
        // "a" remains.
        size_t cut = t.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
        t.resize(cut);
        SetText(std::move(t));
        break;
    }
    case UiKey::Return:
    case UiKey::Escape: DeactivateInputField(); break;
    }
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the callback, so ending the edit again from a listener does not report twice.
    focused_ = false;
    std::string value = text_;
    onEndEdit.Invoke(value);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated each frame so that a changed contentType or a newly assigned label takes effect
    // without a text change.
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) DeactivateInputField();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) {
        t->richText = false;  // typed text is shown as typed
        t->text = contentType == ContentType::Password ? std::string(CodePoints(text_), '*') : text_;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}
