/*
 * Builds the rating popup's objects and wires them to a UIRating component. The component is added
 * before the stars and buttons, because the loop appends each star's button to its list and the
 * click listeners capture its pointer. The panel is switched off once all is wired, so the caller
 * gets a closed popup.
 */
#include "ui/rating/UIRatingBuilder.h"

#include "ui/rating/UIRating.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

UIRating* BuildUIRating(Transform* canvas) {
    GameObject* panel = PopupFrame("UIRating", canvas, {920, 980});
    Transform* root = RootOf(panel);
    Label("TitleText", root, "Enjoying Courtside?", {0, 340}, {820, 110}, {.size = 72});
    Label("HintText", root, "Tap a star to tell us how we're doing", {0, 230}, {820, 80},
          {.size = 42, .color = kGrey, .bold = false});
    Sprite("Cat", root, "avatar_ginger", {0, 60}, {200, 200});

    UIRating* rating = panel->AddComponent<UIRating>();
    rating->Root = Ref<Transform>(root);
    constexpr float kStar = 150, kGap = 14;
    for (int i = 0; i < UIRating::kStars; ++i) {
        // The 2 is the middle index of five, which centres the row: centres lie 164 apart, so star
        // 0 sits at -328, star 2 at 0 and star 4 at 328.
        const float x = (static_cast<float>(i) - 2) * (kStar + kGap);
        GameObject* star = Box("StarGroup" + std::to_string(i), root, {x, -120}, {kStar, kStar});
        Image* hit = star->AddComponent<Image>();
        hit->color = Color::clear();  // the whole square takes the tap
        Button* button = star->AddComponent<Button>();
        Sprite("inactive", star->transform(), "star_empty", {0, 0}, {kStar, kStar});
        Sprite("active", star->transform(), "star_filled", {0, 0}, {kStar, kStar})->gameObject()->SetActive(false);
        // Appended from left to right, so the list follows the numbers in the objects' names.
        rating->StarGroup.emplace_back(button);
    }
    Button* rate = SlabButton("RateButton", root, {0, -340}, {520, 160}, {.sprite = "button_green", .label = "RATE", .labelSize = 68});
    rate->onClick.AddListener(rating, [rating] { rating->OnRateClicked(); });
    rating->rateButton = Ref<Button>(rate);
    Button* close = HitArea(SlabButton("CloseButton", root, {400, 430}, {120, 120}, {.sprite = "button_round_red", .icon = "icon_close", .iconSize = 72}));  // small art, a finger's target
    close->onClick.AddListener(rating, [rating] { rating->OnCloseClicked(); });
    panel->SetActive(false);
    return rating;
}
