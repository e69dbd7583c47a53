#include "platform/ui/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiTree.h"

namespace {
struct State {
    Ref<GameObject> focused;
    bool ring = false;
    // The buttons the focus left because something came over them (the one that opened a popup,
    // and under a popup on a popup the popup's own), latest last: when what covered them goes,
    // the focus goes back there instead of to the primary button.
    std::vector<Ref<GameObject>> covered;
};
constexpr size_t kCoveredKept = 8;

State& state() {
    static State s;
    return s;
}

bool IsFocusable(const GameObject& obj) {
    for (auto& c : obj.components()) {
        if (!c->IsAlive() || !c->enabled()) continue;
        Selectable* s = dynamic_cast<Button*>(c.get());
        if (!s) s = dynamic_cast<Toggle*>(c.get());
        if (s && s->keyFocus) return true;
    }
    return false;
}

Vec2 CenterOf(const UiLayout::Node& node) {
    const Rect r = node.LocalRect();
    return node.toCanvas.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

Vec2 CenterOf(GameObject* obj) { return CenterOf(UiLayout::Resolve(obj)); }

bool Contains(const std::vector<GameObject*>& list, const GameObject* obj) {
    return obj && std::find(list.begin(), list.end(), obj) != list.end();
}

GameObject* Primary(const std::vector<GameObject*>& buttons) {
    if (buttons.empty()) return nullptr;
    GameObject* pick = nullptr;
    if (auto& pickHook = KeyFocus::hooks().primaryOf)
        ExceptionBoundary::Run(nullptr, "primary button", [&] { pick = pickHook(buttons); });
    return Contains(buttons, pick) ? pick : buttons.front();
}

// The focus leaves `from` for another screen's button: kept to come back to while it is still
// shown (covered, not hidden or gone).
void Leave(GameObject* from) {
    auto& covered = state().covered;
    if (!from || !from->IsAlive() || !from->activeInHierarchy()) return;
    std::erase_if(covered, [from](const Ref<GameObject>& r) { return r.Get() == from; });
    covered.emplace_back(from);
    if (covered.size() > kCoveredKept) covered.erase(covered.begin());
}

// Where the focus goes when its button is no longer one to press: back to the latest covered
// button that is uncovered again, else the screen's primary button.
GameObject* Regain(const std::vector<GameObject*>& buttons) {
    State& s = state();
    Leave(s.focused.Get());
    std::erase_if(s.covered, [](const Ref<GameObject>& r) { return !r || !r->activeInHierarchy(); });
    for (auto it = s.covered.rbegin(); it != s.covered.rend(); ++it) {
        GameObject* back = it->Get();
        if (!Contains(buttons, back)) continue;
        s.covered.erase(std::next(it).base(), s.covered.end());  // it and what covered it
        return back;
    }
    return Primary(buttons);
}

// Reading order: top to bottom, then left to right (rows within a few units count as one).
bool ReadsBefore(Vec2 a, Vec2 b) {
    if (std::abs(a.y - b.y) > 8) return a.y > b.y;
    return a.x < b.x;
}

Vec2 DirectionOf(NavStep step) {
    switch (step) {
    case NavStep::Left: return {-1, 0};
    case NavStep::Right: return {1, 0};
    case NavStep::Up: return {0, 1};
    case NavStep::Down: return {0, -1};
    default: return {};
    }
}

bool TextFieldHasKeys() {
    GameObject* sel = EventSystem::currentSelected();
    return sel && EventSystem::FindHandler<ITextInputHandler>(sel) == sel;
}

bool KeysTaken() {
    bool taken = false;
    if (auto& hook = KeyFocus::hooks().keysTaken) ExceptionBoundary::Run(nullptr, "menu keys", [&] { taken = hook(); });
    return taken;
}
}  // namespace

KeyFocus::Hooks& KeyFocus::hooks() {
    static Hooks h;
    return h;
}

GameObject* KeyFocus::focused() { return state().focused.Get(); }
bool KeyFocus::ringVisible() { return state().ring && state().focused.Get(); }

std::vector<GameObject*> KeyFocus::Candidates() {
    // One walk collects the pointer's targets and the buttons; a button counts when the topmost
    // target at its centre leads to it, as a press there would.
    struct Target {
        GameObject* object;
        Affine2 toLocal;
        Rect rect;
        std::optional<Rect> clip;
    };
    struct Found {
        GameObject* object;
        Vec2 center;
    };
    std::vector<Target> targets;
    std::vector<Found> buttons;
    UiTree::ForEach([&](const UiTree::Visit& v) {
        if (v.group.blocksRaycasts) {
            for (auto& c : v.object->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || !c->IsAlive() || !c->enabled() || !g->raycastTarget) continue;
                Affine2 inv;
                if (!v.node.toCanvas.TryInverse(inv)) break;
                targets.push_back({v.object, inv, v.node.LocalRect(), v.clip ? std::optional<Rect>(*v.clip) : std::nullopt});
                break;
            }
        }
        if (v.group.interactable && IsFocusable(*v.object)) buttons.push_back({v.object, CenterOf(v.node)});
    });
    const Vec2 origin = Canvas::ScreenToCanvas({0, 0});  // the screen may be taller or wider than the canvas
    const Rect screen{origin.x, origin.y, Screen::size().x, Screen::size().y};
    std::vector<GameObject*> out;
    for (const Found& b : buttons) {
        if (!screen.Contains(b.center) || !EventSystem::AcceptsEvents(b.object)) continue;
        GameObject* hit = nullptr;
        for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
            if (t->clip && !t->clip->Contains(b.center)) continue;
            if (t->rect.Contains(t->toLocal.Apply(b.center))) {
                hit = t->object;
                break;
            }
        }
        if (hit && EventSystem::FindHandler<IPointerClickHandler>(hit) == b.object) out.push_back(b.object);
    }
    return out;
}

void KeyFocus::Focus(GameObject* obj) {
    state().focused = obj;
    state().ring = obj != nullptr;
}

bool KeyFocus::Move(NavStep step) {
    const std::vector<GameObject*> buttons = Candidates();
    GameObject* from = focused();
    if (!Contains(buttons, from)) {
        Focus(Regain(buttons));
        return focused() != nullptr;
    }
    const Vec2 at = CenterOf(from);
    GameObject* best = nullptr;
    if (step == NavStep::Next || step == NavStep::Previous) {
        std::vector<std::pair<Vec2, GameObject*>> order;
        for (GameObject* b : buttons) order.emplace_back(CenterOf(b), b);
        std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return ReadsBefore(a.first, b.first); });
        auto it = std::find_if(order.begin(), order.end(), [&](auto& e) { return e.second == from; });
        const auto n = static_cast<std::ptrdiff_t>(order.size());
        const auto i = it - order.begin() + (step == NavStep::Next ? 1 : n - 1);
        best = order[static_cast<size_t>(i % n)].second;
    } else {
        // The nearest button ahead (within about 60 degrees), straying sideways counting double.
        const Vec2 dir = DirectionOf(step);
        float bestScore = 0;
        for (GameObject* b : buttons) {
            if (b == from) continue;
            const Vec2 d = CenterOf(b) - at;
            const float ahead = d.x * dir.x + d.y * dir.y;
            if (ahead <= 1) continue;
            const float aside = std::abs(d.x * dir.y - d.y * dir.x);
            if (aside > 2 * ahead) continue;  // far off to the side is not "that way"
            const float score = ahead + 2 * aside;
            if (!best || score < bestScore) {
                best = b;
                bestScore = score;
            }
        }
    }
    state().ring = true;
    if (!best || best == from) return false;
    state().focused = best;
    return true;
}

bool KeyFocus::Press() {
    GameObject* obj = focused();
    if (!obj) return false;
    PointerEventData click;
    click.pointerPress = Ref<GameObject>(obj);
    click.position = CenterOf(obj);
    return EventSystem::Execute<IPointerClickHandler>(obj, [&](IPointerClickHandler& h) { h.OnPointerClick(click); });
}

void KeyFocus::ProcessFrameInput() {
    State& s = state();
    for (const PointerEvent& e : Input::pointerEvents())
        if (e.kind == PointerEvent::Kind::Down) s.ring = false;  // a pointer player: no ring
    if (KeysTaken() || TextFieldHasKeys()) {
        s.ring = false;
        return;
    }
    const std::optional<NavStep> step = Input::navigation();
    const bool press = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    // Escape has its own way already (the rally's keys, an ad's panel); Backspace goes with it.
    const bool back = Input::GetKeyDown(KeyCode::Backspace);
    if (!step && !press && !back) {
        // The ring follows the screen on top: its button gone or covered, the new primary.
        if (s.ring) {
            const std::vector<GameObject*> buttons = Candidates();
            if (!Contains(buttons, s.focused.Get())) s.focused = Regain(buttons);
        }
        return;
    }
    if (back) {
        Input::UseKey(KeyCode::Backspace);
        if (auto& hook = hooks().back) ExceptionBoundary::Run(nullptr, "back key", [&] { hook(); });
        return;
    }
    const std::vector<GameObject*> buttons = Candidates();
    if (buttons.empty()) return;  // nothing to press or move to: the keys stay for others
    const bool fresh = !s.ring || !Contains(buttons, s.focused.Get());
    if (!Contains(buttons, s.focused.Get())) s.focused = Regain(buttons);
    s.ring = true;
    if (step) {
        for (KeyCode k : {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::Tab, KeyCode::BackTab})
            Input::UseKey(k);
        if (!fresh) Move(*step);  // the first step only shows where the focus is
        return;
    }
    Input::UseKey(KeyCode::Return);
    Input::UseKey(KeyCode::Space);
    Press();
}

void KeyFocus::DrawRing(UiPainter& painter) {
    GameObject* obj = focused();
    if (!state().ring || !obj || !obj->IsAlive() || !obj->activeInHierarchy()) return;
    const UiLayout::Node node = UiLayout::Resolve(obj);
    Rect r = node.LocalRect();
    r = {r.x - kRingOutset, r.y - kRingOutset, r.width + 2 * kRingOutset, r.height + 2 * kRingOutset};
    UiImageDraw d;
    d.sprite = kRingSprite;
    d.rect = r;
    d.toCanvas = node.toCanvas;
    d.color = Color::white();
    d.sliced = true;
    painter.DrawImage(d);
}

void KeyFocus::Reset() { state() = State{}; }
