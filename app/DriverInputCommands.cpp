// The driver's desktop inputs: the mouse pointer without a button, keys and the wheel.
#include <algorithm>
#include <cctype>

#include "app/Driver.h"
#include "platform/engine/Input.h"

namespace {
// One word must be `off`, two words are a position. fingerDown is neither read nor changed, since
// hovering involves no press.
std::string PointerCommand(DriverContext&, const DriverArgs& a) {
    if (a.args.size() == 1) {
        if (a.args[0] != "off") return "pointer takes X Y or off, not \"" + a.args[0] + "\"";
        Input::PointerLeave();
        return {};
    }
    std::string error;
    auto x = a.Number(0, &error);
    if (!x) return error;
    auto y = a.Number(1, &error);
    if (!y) return error;
    Input::PointerHover({static_cast<float>(*x), static_cast<float>(*y)});
    return {};
}

std::string KeyCommand(DriverContext&, const DriverArgs& a) {
    std::string name = a.args[0];
    // Makes ESC and esc equal; the error text below still quotes the word as typed. Taking
    // unsigned char matters because tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    KeyCode key;
    // Named keys are tested before the rule for single characters. `p` therefore gets its own
    // code, while `q` or `7` becomes Other and loses its identity.
    if (name == "esc" || name == "escape") key = KeyCode::Escape;
    else if (name == "p") key = KeyCode::P;
    else if (name == "return" || name == "enter") key = KeyCode::Return;
    else if (name == "backspace") key = KeyCode::Backspace;
    else if (name == "space") key = KeyCode::Space;
    else if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) key = KeyCode::Other;
    else return "unknown key \"" + a.args[0] + "\" (ESC, P, RETURN, BACKSPACE, SPACE or a letter or digit)";
    // Sends a press only; no key-up follows from here.
    Input::KeyDown(key);
    return {};
}

std::string WheelCommand(DriverContext&, const DriverArgs& a) {
    std::string error;
    auto notches = a.Number(0, &error);
    if (!notches) return error;
    // Negative and fractional notches such as -1.5 are passed on without a range check.
    Input::Wheel(static_cast<float>(*notches));
    return {};
}

[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("pointer", {1, 2, PointerCommand});
    Driver::RegisterCommand("key", {1, 1, KeyCommand});
    Driver::RegisterCommand("wheel", {1, 1, WheelCommand});
    return true;
}();
}  // namespace
