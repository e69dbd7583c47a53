/*
 * Lets an automation driver press widgets and read their state. Tap checks that the pointer would
 * really reach the object before it queues input, and each refusal returns its own message.
 */
#include "platform/ui/UiDriverCommands.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

std::string PathOf(const GameObject* obj) {
    std::string path = obj->name;
    for (const Transform* t = obj->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

bool IsWidget(GameObject* obj) {
    // FindHandler can answer with a different object, so only a result equal to obj makes obj
    // itself the widget.
    return EventSystem::FindHandler<IPointerClickHandler>(obj) == obj ||
           EventSystem::FindHandler<IPointerDownHandler>(obj) == obj;
}

}  // namespace

bool UiDriver::Tap(GameObject* obj, std::string& error) {
    if (!obj || !obj->IsAlive() || !obj->activeInHierarchy()) {
        error = "not active: " + (obj ? obj->name : std::string("?"));
        return false;
    }
    if (!Canvas::Of(obj)) {
        error = "not on a canvas: " + PathOf(obj);
        return false;
    }
    if (!IsWidget(obj)) {
        error = "not a widget: " + PathOf(obj);
        return false;
    }
    if (!EventSystem::AcceptsEvents(obj)) {
        error = "not interactable: " + PathOf(obj);
        return false;
    }
    Vec2 centre = RectTransform::Ensure(obj)->CanvasCenter();
    GameObject* hit = EventSystem::RaycastTop(centre);
    // The topmost hit may be a child such as a label, so it is resolved to its handler before the
    // comparison with obj. Press handlers are tried before click handlers.
    GameObject* taker = EventSystem::FindHandler<IPointerDownHandler>(hit);
    if (!taker) taker = EventSystem::FindHandler<IPointerClickHandler>(hit);
    if (taker != obj) {
        error = PathOf(obj) + " is covered by " + (hit ? PathOf(hit) : std::string("nothing that takes the pointer"));
        return false;
    }
    // The raycast works in canvas units but Input takes screen positions, hence the conversion
    // only after the checks.
    Vec2 screen = Canvas::CanvasToScreen(centre);
    Input::PointerDown(screen);
    Input::PointerUp();
    return true;
}

void UiDriver::DumpWidgetFields(const GameObject* obj, Json& out) {
    if (!obj) return;
    // An input field's own text wins over a Text component on the same object.
    if (auto* field = obj->GetComponent<InputField>()) out["text"] = field->text();
    else if (auto* text = obj->GetComponent<Text>()) out["text"] = text->text;
    // A disabled component is reported as not interactable, whatever IsInteractable says.
    if (auto* sel = obj->GetComponent<Selectable>()) out["interactable"] = sel->IsInteractable() && sel->enabled();
    if (auto* toggle = obj->GetComponent<Toggle>()) out["isOn"] = toggle->isOn();
    if (auto* slider = obj->GetComponent<Slider>()) out["value"] = slider->value();
}
