#pragma once
// Paged snap strip: the children of `content` are laid out side by side, one viewport wide each;
// a swipe (or the previous/next buttons) moves to the neighbouring panel and the strip eases
// until that panel is centred. onPanelCentered(centred, selected) fires when a different panel
// than before has settled in the centre. Put the component on the viewport object (it takes the
// drag), with `content` as its child. A wheel notch towards the player goes to the next panel.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

class SnapStrip final : public Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    int startingPanel = 0;
    float spacing = 0;           // gap between panels, canvas units
    float snapDuration = 0.25f;  // seconds of real time
    float swipeThreshold = 0.1f; // fraction of a panel width that counts as a swipe
    bool sizePanelsToViewport = true;
    // The buttons follow the selection (previous usable above 0, next below the last).
    bool autoButtonState = true;

    UIEvent<int, int> onPanelCentered;  // (centred index, selected index)
    UIEvent<int> onPanelSelected;       // a new target was chosen (swipe or button)

    // Re-reads the panels (the content's children) and lays them out; runs at Start.
    void Setup();
    int NumberOfPanels() const { return static_cast<int>(panels_.size()); }
    GameObject* Panel(int index) const;
    int CenteredPanel() const { return centred_; }
    int SelectedPanel() const { return selected_; }
    bool isMoving() const { return moving_; }

    void GoToPanel(int index);
    void GoToNextPanel() { GoToPanel(selected_ + 1); }
    void GoToPreviousPanel() { GoToPanel(selected_ - 1); }
    // Without animation or event.
    void JumpToPanel(int index);

    void Start() override;
    void Update() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    float Stride() const;
    float OffsetOf(int index) const { return -Stride() * static_cast<float>(index); }
    int Nearest() const;
    void Select(int index);
    void SetContentX(float x);
    float ContentX() const;
    void UpdateButtons();

    std::vector<Ref<GameObject>> panels_;
    bool wired_ = false;
    bool setup_ = false;
    int selected_ = 0;
    int centred_ = 0;
    bool moving_ = false;
    bool dragging_ = false;
    float fromX_ = 0, toX_ = 0, elapsed_ = 0;
    float dragStartX_ = 0;
    float wheel_ = 0;  // notches not yet turned into a step (touchpads send fractions)
};
