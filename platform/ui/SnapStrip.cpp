/*
 * Lays the panels out one stride apart and shows panel i by moving the content to x = -i * stride.
 * The selected index changes as soon as a target is chosen, the centred one only when the ease
 * arrives or on a jump. A drag moves the content directly; on release the swipe length picks a
 * target, and Select records the start and end of an ease that Update carries out. Setup has to
 * fill the panel list first, so GoToPanel runs it if Start has not.
 */
#include "platform/ui/SnapStrip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Ease.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void SnapStrip::Start() {
    // GoToPanel may have run Setup already; a second run would throw the strip back to
    // startingPanel.
    if (!setup_) Setup();
}

void SnapStrip::Setup() {
    setup_ = true;
    panels_.clear();
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 view = UiLayout::Resolve(gameObject()).size;
    int i = 0;
    for (Transform* child : c->transform()->children()) {
        GameObject* panel = child->gameObject();
        // Skipped children take no slot, since i counts only the panels placed.
        if (!panel->IsAlive()) continue;
        RectTransform* rt = RectTransform::Ensure(panel);
        rt->SetAnchor({0.5f, 0.5f}).SetPivot({0.5f, 0.5f});
        if (sizePanelsToViewport) rt->sizeDelta = view;
        // With a view 800 wide and spacing 20 the panels sit at 0, 820 and 1640.
        rt->SetAnchoredPosition({Stride() * static_cast<float>(i), 0});
        panels_.emplace_back(panel);
        ++i;
    }
    // Setup can be called again to re-read the panels; without this guard each click would then
    // move more than one panel.
    if (!wired_) {
        wired_ = true;
        if (Button* b = previousButton.Get()) b->onClick.AddListener(this, [this] { GoToPreviousPanel(); });
        if (Button* b = nextButton.Get()) b->onClick.AddListener(this, [this] { GoToNextPanel(); });
    }
    JumpToPanel(startingPanel);
}

GameObject* SnapStrip::Panel(int index) const {
    if (index < 0 || index >= NumberOfPanels()) return nullptr;
    return panels_[static_cast<size_t>(index)].Get();
}

float SnapStrip::Stride() const { return UiLayout::Resolve(gameObject()).size.x + spacing; }

float SnapStrip::ContentX() const {
    RectTransform* c = content.Get();
    return c ? c->anchoredPosition().x : 0;
}

void SnapStrip::SetContentX(float x) {
    if (RectTransform* c = content.Get()) c->SetAnchoredPosition({x, c->anchoredPosition().y});
}

int SnapStrip::Nearest() const {
    if (panels_.empty()) return 0;
    float stride = Stride();
    // Reverses OffsetOf: at x = -900 with a stride of 800 the quotient is 1.125, so panel 1 is
    // nearest.
    int i = stride > 0 ? static_cast<int>(std::lround(-ContentX() / stride)) : 0;
    return std::clamp(i, 0, NumberOfPanels() - 1);
}

void SnapStrip::UpdateButtons() {
    if (!autoButtonState) return;
    if (Button* b = previousButton.Get()) b->interactable = selected_ > 0;
    if (Button* b = nextButton.Get()) b->interactable = selected_ < NumberOfPanels() - 1;
}

void SnapStrip::Select(int index) {
    if (panels_.empty()) return;
    index = std::clamp(index, 0, NumberOfPanels() - 1);
    bool changed = index != selected_;
    selected_ = index;
    // Starting from the present position lets a new target take over in the middle of an ease
    // without a jump.
    fromX_ = ContentX();
    toX_ = OffsetOf(index);
    elapsed_ = 0;
    moving_ = true;
    UpdateButtons();
    if (changed) onPanelSelected.Invoke(index);
}

void SnapStrip::GoToPanel(int index) {
    if (!setup_) Setup();
    // While the finger holds the strip, requests are dropped rather than queued.
    if (dragging_) return;
    Select(index);
}

void SnapStrip::OnScroll(PointerEventData& e) {
    wheel_ += e.scrollDelta.y;
    if (std::fabs(wheel_) < 1) return;
    const int step = wheel_ < 0 ? 1 : -1;
    wheel_ = 0;
    const int target = std::clamp(selected_ + step, 0, std::max(0, NumberOfPanels() - 1));
    // At either end the clamped target equals the selection, so further notches do not restart the
    // ease.
    if (target != selected_) GoToPanel(target);
}

void SnapStrip::JumpToPanel(int index) {
    if (panels_.empty()) return;
    // Setting both indexes together means a later ease back to this panel raises no
    // onPanelCentered.
    selected_ = centred_ = std::clamp(index, 0, NumberOfPanels() - 1);
    moving_ = false;
    SetContentX(OffsetOf(selected_));
    UpdateButtons();
}

void SnapStrip::Update() {
    if (!moving_ || dragging_) return;
    elapsed_ += Time::unscaledDeltaTime();
    float t = snapDuration > 0 ? std::min(1.f, elapsed_ / snapDuration) : 1.f;
    SetContentX(Mathf::Lerp(fromX_, toX_, EaseCurve::Evaluate(Ease::OutCubic, t)));
    if (t < 1) return;
    moving_ = false;
    int now = Nearest();
    // A swipe too short to change the panel eases back to the one already centred and stays
    // silent.
    if (now != centred_) {
        centred_ = now;
        onPanelCentered.Invoke(centred_, selected_);
    }
}

void SnapStrip::OnBeginDrag(PointerEventData&) {
    if (panels_.empty()) return;
    dragging_ = true;
    moving_ = false;
    dragStartX_ = ContentX();
}

void SnapStrip::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    // The content follows the finger from where the press began (pointer units are canvas
    // units; the strip may sit under a scaled parent).
    float scale = UiLayout::Resolve(gameObject()).toCanvas.ScaleXY().x;
    float dx = e.position.x - e.pressPosition.x;
    if (scale > 0) dx /= scale;
    float minX = OffsetOf(NumberOfPanels() - 1), maxX = 0;
    float x = dragStartX_ + dx;
    // Past either end the strip follows the finger at a third of the speed.
    if (x > maxX) x = maxX + (x - maxX) / 3;
    // With minX at -1600, a position of -1690 is shown at -1630.
    if (x < minX) x = minX + (x - minX) / 3;
    SetContentX(x);
}

void SnapStrip::OnEndDrag(PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    float stride = Stride();
    float swipe = e.position.x - e.pressPosition.x;
    int target = selected_;
    // With a stride of 800 and the threshold at 0.1, a swipe counts from 80 units. Its length is
    // rounded to whole panels but is at least one: 100 gives one step, 1300 gives two.
    if (stride > 0 && std::fabs(swipe) >= swipeThreshold * stride) {
        // Finger to the left brings the next panel in.
        int steps = std::max(1, static_cast<int>(std::lround(std::fabs(swipe) / stride)));
        target = selected_ + (swipe < 0 ? steps : -steps);
    }
    // Runs even without a swipe, so the content eases back into place; Select also clamps a target
    // past the ends.
    Select(target);
}
