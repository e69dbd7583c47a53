/*
 * Builds the offer popup and stores in its component the widgets that change from offer to offer.
 * The title and picture set here are placeholders that Reload replaces on opening. The claim
 * button leads to OnUnlockClicked and the close button to OnCloseClicked, both on the same
 * component.
 */
#include "ui/offer/UIOfferBuilder.h"

#include "ui/offer/UIOffer.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

UIOffer* BuildUIOffer(Transform* canvas) {
    GameObject* panel = PopupFrame("UIOffer", canvas, {900, 1080});
    Transform* root = RootOf(panel);
    auto* offer = panel->AddComponent<UIOffer>();
    offer->Root = root;

    // 540 is half the frame's height of 1080, so the ribbon straddles the top edge.
    SlicedSprite("Ribbon", root, "ribbon_blue", {0, 540}, {940, 170});
    offer->TitleText = Label("TitleText", root, "UNLOCK A NEW BALL", {0, 552}, {780, 110},
                             {.size = 46, .color = kWhite});
    Sprite("Glow", root, "glow", {0, 130}, {560, 560});
    Image* item = Sprite("ItemImage", root, "ball_classic", {0, 130}, {360, 360});
    // Balls and rackets differ in shape; each fits inside the 360 square without being stretched.
    item->preserveAspect = true;
    offer->ItemImage = item;
    // Empty until Reload writes the catalogue name.
    offer->NameText = Label("NameText", root, "", {0, -125}, {780, 90}, {.size = 64});
    Label("Hint", root, "A new reward for your progress!", {0, -205}, {760, 70},
          {.size = 40, .color = kGrey, .bold = false});

    Button* claim = SlabButton("UnlockButton", root, {0, -370}, {560, 170}, {.sprite = "button_green"});
    // The video badge sits on the button's corner, so the label stays centred without it.
    GameObject* badge = Box("AdsIcon", claim->transform(), {-250, 60}, {120, 120});
    Sprite("Disc", badge->transform(), "button_round_orange", {0, 0}, {120, 120});
    Sprite("Icon", badge->transform(), "icon_video", {0, 4}, {72, 72});
    // Disc and icon are children of the badge, so Reload shows or hides both by switching this one
    // object.
    offer->AdsIcon = badge;
    offer->UnlockText = Label("UnlockText", claim->transform(), "CLAIM", {0, 6}, {440, 130},
                              {.size = 68, .color = kWhite});
    claim->onClick.AddListener(offer, [offer] { offer->OnUnlockClicked(); });

    Button* close = HitArea(SlabButton("CloseButton", root, {395, 395}, {120, 120},
                               {.sprite = "button_round_red", .icon = "icon_close"}));  // small art, a finger's target
    close->onClick.AddListener(offer, [offer] { offer->OnCloseClicked(); });

    panel->SetActive(false);
    return offer;
}
