#pragma once
// Sits on an unlock-now button: the button takes taps only while the ad policy allows the next
// unlock-now video, and the label shows the whole seconds left, "(3)", while it does not.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Button;
class Text;

class UnlocknowHelper : public Component {
public:
    Ref<Button> btn;  // optional
    Ref<Text> txt;    // optional

    // "(3)" for 3.7 s left; empty at 0 or below.
    static std::string CooldownText(float secondsLeft);

    void Update() override;
};
