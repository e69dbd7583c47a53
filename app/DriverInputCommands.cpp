// The driver's inputs: the finger (at a screen pixel or at a world point), the mouse pointer
// without a button, keys and the wheel.
#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "app/Driver.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"

namespace {
// A finite point on the screen, edges included. Anything else would reach the racket, which
// follows the finger, and stay in its position for the rest of the game.
std::string CheckOnScreen(const std::string& command, const DriverArgs& a, Vec2 p) {
    const Vec2 size = Camera::screenSize();
    if (std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.x <= size.x && p.y >= 0 && p.y <= size.y) return {};
    return fmt::format("{}: {} {} is off the screen (x 0 to {}, y 0 to {})", command, a.args[0], a.args[1], size.x, size.y);
}

// The two numbers of a point command, as floats (a double too large for a float is refused
// later, as off the screen).
std::string ReadPoint(const DriverArgs& a, Vec2& p) {
    std::string error;
    auto x = a.Number(0, &error);
    if (!x) return error;
    auto y = a.Number(1, &error);
    if (!y) return error;
    p = {static_cast<float>(*x), static_cast<float>(*y)};
    return {};
}

// Puts the finger down at p, or moves it there while it is down.
void FingerAt(DriverContext& ctx, Vec2 p) {
    if (ctx.fingerDown) {
        Input::PointerMove(p);
    } else {
        Input::PointerDown(p);
        ctx.fingerDown = true;
    }
}

std::string Touch(DriverContext& ctx, const DriverArgs& a) {
    Vec2 p;
    if (std::string error = ReadPoint(a, p); !error.empty()) return error;
    if (std::string error = CheckOnScreen("touch", a, p); !error.empty()) return error;
    FingerAt(ctx, p);
    return {};
}

std::string TouchWorld(DriverContext& ctx, const DriverArgs& a) {
    Vec2 world;
    if (std::string error = ReadPoint(a, world); !error.empty()) return error;
    Camera* cam = Camera::main();
    if (!cam) return "no main camera";
    const Vec3 s = cam->WorldToScreenPoint(Vec3(world.x, world.y, 0));
    if (std::string error = CheckOnScreen("touch-world", a, {s.x, s.y}); !error.empty()) return error;
    FingerAt(ctx, {s.x, s.y});
    return {};
}

std::string Release(DriverContext& ctx, const DriverArgs&) {
    if (ctx.fingerDown) Input::PointerUp();
    ctx.fingerDown = false;
    return {};
}

std::string PointerCommand(DriverContext&, const DriverArgs& a) {
    if (a.args.size() == 1) {
        if (a.args[0] != "off") return "pointer takes X Y or off, not \"" + a.args[0] + "\"";
        Input::PointerLeave();
        return {};
    }
    Vec2 p;
    if (std::string error = ReadPoint(a, p); !error.empty()) return error;
    if (std::string error = CheckOnScreen("pointer", a, p); !error.empty()) return error;
    Input::PointerHover(p);
    return {};
}

// A key by its name (any case); an error for a name the game has no key for.
std::string ReadKey(const std::string& command, const DriverArgs& a, KeyCode& key) {
    std::string name = a.args[0];
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "esc" || name == "escape") key = KeyCode::Escape;
    else if (name == "p") key = KeyCode::P;
    else if (name == "return" || name == "enter") key = KeyCode::Return;
    else if (name == "backspace") key = KeyCode::Backspace;
    else if (name == "space") key = KeyCode::Space;
    else if (name == "left") key = KeyCode::Left;
    else if (name == "right") key = KeyCode::Right;
    else if (name == "a") key = KeyCode::A;
    else if (name == "d") key = KeyCode::D;
    else if (name == "up") key = KeyCode::Up;
    else if (name == "down") key = KeyCode::Down;
    else if (name == "tab") key = KeyCode::Tab;
    else if (name == "shift+tab") key = KeyCode::BackTab;
    else if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) key = KeyCode::Other;
    else
        return command + ": unknown key \"" + a.args[0] +
               "\" (ESC, P, RETURN, BACKSPACE, SPACE, LEFT, RIGHT, UP, DOWN, TAB, SHIFT+TAB or a letter or digit)";
    return {};
}

// Pressed and let go: held for the next frame only.
std::string KeyCommand(DriverContext&, const DriverArgs& a) {
    KeyCode key;
    if (std::string error = ReadKey("key", a, key); !error.empty()) return error;
    Input::KeyDown(key);
    Input::KeyUp(key);
    return {};
}

// Held from the next frame until key-up.
std::string KeyDownCommand(DriverContext&, const DriverArgs& a) {
    KeyCode key;
    if (std::string error = ReadKey("key-down", a, key); !error.empty()) return error;
    if (!Input::GetKey(key)) Input::KeyDown(key);  // a held key does not repeat
    return {};
}

std::string KeyUpCommand(DriverContext&, const DriverArgs& a) {
    KeyCode key;
    if (std::string error = ReadKey("key-up", a, key); !error.empty()) return error;
    Input::KeyUp(key);
    return {};
}

std::string WheelCommand(DriverContext&, const DriverArgs& a) {
    std::string error;
    auto notches = a.Number(0, &error);
    if (!notches) return error;
    if (!std::isfinite(static_cast<float>(*notches))) return "wheel: " + a.args[0] + " notches is too many";
    Input::Wheel(static_cast<float>(*notches));
    return {};
}

[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("touch", {2, 2, Touch});
    Driver::RegisterCommand("touch-world", {2, 2, TouchWorld});
    Driver::RegisterCommand("release", {0, 0, Release});
    Driver::RegisterCommand("pointer", {1, 2, PointerCommand});
    Driver::RegisterCommand("key", {1, 1, KeyCommand});
    Driver::RegisterCommand("key-down", {1, 1, KeyDownCommand});
    Driver::RegisterCommand("key-up", {1, 1, KeyUpCommand});
    Driver::RegisterCommand("wheel", {1, 1, WheelCommand});
    return true;
}();
}  // namespace
