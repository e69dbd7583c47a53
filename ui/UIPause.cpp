#include "ui/UIPause.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "ui/Widgets.h"

void UIPause::Show() {
    shownFrame_ = Time::frameCount();
    gameObject()->SetActive(true);
}

void UIPause::Hide() { gameObject()->SetActive(false); }

bool UIPause::IsShowing() const { return gameObject()->activeInHierarchy(); }

void UIPause::OnEnable() { Time::SetHold(TimeHold::PauseMenu, true); }

void UIPause::OnDisable() { Time::SetHold(TimeHold::PauseMenu, false); }

bool UIPause::WentOnThisFrame() const { return wentOnFrame_ == Time::frameCount(); }

void UIPause::Update() {
    if (Time::frameCount() == shownFrame_) return;
    if (Time::IsHeldThisFrame(TimeHold::FullscreenAd)) return;
    bool tapped = false;
    for (const PointerEvent& e : Input::pointerEvents()) tapped |= e.kind == PointerEvent::Kind::Down;
    if (!tapped && !Input::anyKeyDown()) return;
    wentOnFrame_ = Time::frameCount();
    Hide();
}

UIPause* BuildUIPause(Transform* canvas) {
    using namespace Widgets;
    GameObject* panel = Fill("UIPause", canvas);
    panel->AddComponent<Image>()->color = kDim;  // takes the tap, so nothing behind is pressed
    Image* card = SlicedSprite("Card", panel->transform(), "panel_card", {0, 0}, {900, 300});
    Label("PausedText", card->transform(), UIPause::kText, {0, 0}, {840, 160}, {.size = 60});
    auto* pause = panel->AddComponent<UIPause>();
    panel->SetActive(false);
    return pause;
}
