#pragma once
// A one-line text entry. A tap focuses it (the platform's text input is switched on); typed text
// is appended, Backspace removes the last character, Return or a press elsewhere ends the edit
// and reports the text through onEndEdit.
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

class InputField final : public Selectable,
                         public IPointerClickHandler,
                         public ITextInputHandler,
                         public IDeselectHandler {
public:
    enum class ContentType { Standard, Password, IntegerNumber };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;    // 0: no limit
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    // Ends the edit (onEndEdit) when focused.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;
    void OnDeselect() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string Filter(std::string_view utf8) const;
    void UpdateLabel();
    std::string text_;
    bool focused_ = false;
};
