// Driver commands that act on widgets: tap a button or toggle, type into an input field, and
// say where one is on the screen.
#include "app/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriverCommands.h"

namespace {
std::string Tap(DriverContext& ctx, const DriverArgs& a) {
    std::string error;
    GameObject* target = FindActiveObjectByName(a.args[0], &error);
    if (!target) return error;
    if (!UiDriver::Tap(target, error)) return error;
    ctx.RunFrames(UiDriver::kTapFrames);
    return {};
}

std::string Text(DriverContext&, const DriverArgs& a) {
    const std::string& name = a.args[0];
    // VALUE is the rest of the line after the one space that follows NAME, verbatim.
    const size_t at = a.rest.find(name) + name.size();
    const std::string value = at < a.rest.size() ? a.rest.substr(at + 1) : std::string();
    std::string error;
    GameObject* target = FindActiveObjectByName(name, &error);
    if (!target) return error;
    InputField* field = target->GetComponent<InputField>();
    if (!field) return "not an input field: " + ObjectPath(target);
    field->ActivateInputField();
    if (!field->isFocused()) return "not interactable: " + ObjectPath(target);
    field->SetText("");
    field->OnTextInput(value);
    field->DeactivateInputField();
    return {};
}

// The widget's bounds in screen points (as `touch` takes them) and the screen's size.
std::string Where(DriverContext& ctx, const DriverArgs& a) {
    std::string error;
    GameObject* target = FindActiveObjectByName(a.args[0], &error);
    if (!target) return error;
    const Rect r = RectTransform::Ensure(target)->CanvasBounds();
    const Vec2 at = Canvas::CanvasToScreen({r.x, r.y});
    const Vec2 screen = Screen::size();
    ctx.Print(Json{{"path", ObjectPath(target)},
                   {"x", at.x}, {"y", at.y}, {"width", r.width}, {"height", r.height},
                   {"screen", Json{{"width", screen.x}, {"height", screen.y}}}});
    return {};
}

[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("tap", {1, 1, Tap});
    Driver::RegisterCommand("text", {1, -1, Text});
    Driver::RegisterCommand("where", {1, 1, Where});
    return true;
}();
}  // namespace
