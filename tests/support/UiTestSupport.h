#pragma once
// Small builders and a pointer driver for UI tests.
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"
#include "support/EngineFixture.h"

namespace uitest {

inline Canvas* MakeCanvas(const std::string& name = "Canvas") {
    return GameObject::Create(name)->AddComponent<Canvas>();
}

// A fixed-size object centred at `pos` (canvas units from the parent's centre).
inline GameObject* MakeRect(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    auto* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go)->SetSize(size).SetPosition(pos);
    return go;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    return MakeRect(name, parent, pos, size)->AddComponent<Image>();
}

inline Button* MakeButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size = {200, 100}) {
    auto* go = MakeRect(name, parent, pos, size);
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
}

// Canvas point of a position relative to the canvas centre.
inline Vec2 At(Vec2 fromCentre) { return Canvas::kReferenceResolution * 0.5f + fromCentre; }

// Records every pointer event that reaches its object, as "name:Event".
class PointerRecorder final : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler,
                              public IPointerEnterHandler,
                              public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }

private:
    void Note(const char* what) {
        if (log) log->push_back(gameObject()->name + ":" + what);
    }
};

// Records what the draw pass paints.
class RecordingPainter final : public UiPainter {
public:
    struct Item {
        std::string what;  // sprite name, "#rect" or the text run
        Rect bounds;       // canvas-space bounds of the local rectangle (text: origin only)
        Color color;
    };
    std::vector<Item> items;
    void DrawImage(const UiImageDraw& d) override {
        Vec2 a = d.toCanvas.Apply({d.rect.x, d.rect.y});
        Vec2 b = d.toCanvas.Apply({d.rect.x + d.rect.width, d.rect.y + d.rect.height});
        items.push_back({d.sprite.empty() ? "#rect" : std::string(d.sprite),
                         {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)},
                         d.color});
    }
    void DrawText(const UiTextDraw& d) override {
        Vec2 o = d.toCanvas.Apply(d.origin);
        items.push_back({std::string(d.text), {o.x, o.y, 0, 0}, d.color});
    }
};

}  // namespace uitest
