/*
 * Draws one carousel cell from its item and its place along the view, and reports taps through the
 * shared context. UpdateContent ties the item to the cell and SetVisible unties them when the cell
 * leaves. The highlight is worked out from the context's SelectedIndex, so a cell keeps no
 * selection of its own.
 */
#include "ui/mainmenu/PlayerChild.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
void Show(const Ref<GameObject>& go, bool visible) {
    if (GameObject* g = go.Get()) g->SetActive(visible);
}
}  // namespace

void PlayerChild::Awake() {
    if (Button* b = button.Get())
        b->onClick.AddListener(this, [this] {
            if (Context && Context->OnCellClicked) Context->OnCellClicked(Index);
        });
}

void PlayerChild::OnEnable() { UpdatePosition(currentPosition); }

void PlayerChild::UpdateContent(PlayerChildData& item) {
    item.Child = Ref<PlayerChild>(this);
    if (Image* avatar = avatarImage.Get()) avatar->sprite = item.Avatar;
    if (Text* rank = rankText.Get()) rank->text = fmt::format("Point: {0}", item.Rank);
    // Star 3 lights the stars at 0, 1 and 2 and hides the rest.
    for (size_t k = 0; k < starList.size(); ++k) Show(starList[k], static_cast<int>(k) < item.Star);
    Show(bgSelected, Context && Index == Context->SelectedIndex);
    Show(bgLengend, item.Star > 4);
    Show(bgRare, item.Star == 3 || item.Star == 4);
    Show(bgNormal, item.Star < 3);
}

void PlayerChild::UpdatePosition(float position) {
    currentPosition = position;
    const float fromCentre = position - 0.5f;
    transform()->localPosition = {fromCentre * kTravel, 0, 0};
    // Full size at the centre (0.5). At 0.3 the cell sits at x = -400 with size and alpha 0.7; at
    // either end they are down to 0.25.
    const float size = 1 - 1.5f * std::abs(fromCentre);
    transform()->localScale = {size, size, 1};
    if (CanvasGroup* group = canvasGroup.Get()) group->alpha = size;
}

void PlayerChild::SetVisible(bool visible) {
    if (!visible && Context && Context->items && Index >= 0 && Index < static_cast<int>(Context->items->size())) {
        PlayerChildData& item = (*Context->items)[static_cast<size_t>(Index)];
        // Another cell may have taken this item over already; its link must stay.
        if (item.Child.Get() == this) item.Child = {};
    }
    CarouselCell::SetVisible(visible);
}

void PlayerChild::SetSelected(bool selected) {
    if (effectSelected) {
        StopCoroutine(effectSelected);
        effectSelected = {};
        // The blink can be stopped in its dark half, so the highlight is put back from the shared
        // selection.
        Show(bgSelected, Context && Index == Context->SelectedIndex);
    }
    if (selected && gameObject()->activeInHierarchy()) effectSelected = StartCoroutine(Blink());
}

Coroutine PlayerChild::Blink() {
    while (true) {
        co_await WaitForSeconds(kBlinkPeriod);
        if (GameObject* bg = bgSelected.Get()) bg->SetActive(!bg->activeSelf());
    }
}
