// The driver's game controller: `pad connect` / `pad disconnect`, a press of a button (`pad a`,
// `pad b`, `pad start`, `pad dpad left`) and the left stick held at a point (`pad stick X Y`,
// `pad stick 0 0` lets go). They feed the engine's input as the desktop's SDL pad does. `dump`
// shows the keys' focus and the pad under `input`.
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectPath.h"
#include "platform/ui/KeyFocus.h"

namespace {
bool gConnected = false;  // as fed, before the next input step applies it

void Press(PadButton b) {
    Input::PadButtonDown(b);
    Input::PadButtonUp(b);
}

std::string Dpad(const DriverArgs& a) {
    if (a.args.size() != 2) return "pad dpad takes one of left, right, up, down";
    const std::string& d = a.args[1];
    if (d == "left") Press(PadButton::DpadLeft);
    else if (d == "right") Press(PadButton::DpadRight);
    else if (d == "up") Press(PadButton::DpadUp);
    else if (d == "down") Press(PadButton::DpadDown);
    else return "pad dpad: \"" + d + "\" is none of left, right, up, down";
    return {};
}

std::string Stick(const DriverArgs& a) {
    if (a.args.size() != 3) return "pad stick takes X Y (each -1 to 1)";
    Vec2 v;
    for (size_t i = 1; i <= 2; ++i) {
        std::string error;
        auto n = a.Number(i, &error);
        if (!n) return error;
        if (!std::isfinite(*n) || *n < -1 || *n > 1) return fmt::format("pad stick: {} is not between -1 and 1", a.args[i]);
        (i == 1 ? v.x : v.y) = static_cast<float>(*n);
    }
    Input::PadStick(v);
    return {};
}

std::string PadCommand(DriverContext&, const DriverArgs& a) {
    const std::string& what = a.args[0];
    if (what == "connect" || what == "disconnect") {
        if (a.args.size() != 1) return "pad " + what + " takes nothing more";
        gConnected = what == "connect";
        Input::PadConnected(gConnected);
        return {};
    }
    const bool known = what == "a" || what == "b" || what == "start" || what == "dpad" || what == "stick";
    if (!known) return "unknown pad input \"" + what + "\" (a, b, start, dpad DIR, stick X Y, connect, disconnect)";
    if (!gConnected) return "pad " + what + ": no controller connected (pad connect first)";
    if (what == "dpad") return Dpad(a);
    if (what == "stick") return Stick(a);
    if (a.args.size() != 1) return "pad " + what + " takes nothing more";
    Press(what == "a" ? PadButton::A : what == "b" ? PadButton::B : PadButton::Start);
    return {};
}

Json InputSection() {
    Json out = Json::object();
    GameObject* focus = KeyFocus::focused();
    out["focus"] = focus ? Json(ObjectPath(focus)) : Json();
    out["ring"] = KeyFocus::ringVisible();
    out["pad"] = Input::padConnected();
    const Vec2 d = Input::directional();
    out["directional"] = Json{{"x", d.x}, {"y", d.y}};
    return out;
}

[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("pad", {1, 3, PadCommand});
    Driver::RegisterDumpSection("input", InputSection);
    return true;
}();
}  // namespace
