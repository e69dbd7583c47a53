/*
 * Lays out both forms of the popup around one shared title and picture, then returns it inactive.
 * Nothing here chooses a form: UIGameModeUnlocked::Show does that by switching the explanation,
 * the close buttons and the play button, so the popup has to be opened through it.
 */
#include "ui/gamemodeunlocked/UIGameModeUnlockedBuilder.h"

#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

UIGameModeUnlocked* BuildUIGameModeUnlocked(Transform* canvas) {
    GameObject* panel = PopupFrame("UIGameModeUnlocked", canvas, {900, 1080});
    Transform* root = RootOf(panel);
    auto* popup = panel->AddComponent<UIGameModeUnlocked>();
    popup->Root = root;

    SlicedSprite("Ribbon", root, "ribbon_purple", {0, 540}, {820, 170});
    popup->TitleText = Label("TitleText", root, "RANKING MODE", {0, 552}, {640, 110}, {.size = 60, .color = kWhite});
    Sprite("Glow", root, "glow", {0, 200}, {460, 460});
    popup->ItemImage = Sprite("ItemImage", root, "icon_trophy", {0, 200}, {300, 300});

    GameObject* how = Box("UnlockText", root, {0, -170}, {760, 260});
    Sprite("Lock", how->transform(), "icon_lock", {0, 90}, {90, 90});
    Label("Text", how->transform(), "Reach level 3 to play ranking matches, win stars and climb the leaderboard.",
          {0, -50}, {720, 160}, {.size = 42, .color = kGrey, .bold = false});

    Button* close = HitArea(SlabButton("CloseButtons0", root, {395, 395}, {120, 120},
                               {.sprite = "button_round_red", .icon = "icon_close"}));  // small art, a finger's target
    Button* ok = SlabButton("CloseButtons1", root, {0, -410}, {420, 150}, {.sprite = "button_blue", .label = "OK"});

    // Play and OK overlap at the bottom of the card, which works because Show gives them opposite
    // states.
    Button* play = SlabButton("PlayButton", root, {0, -400}, {520, 170},
                              {.sprite = "button_green", .label = "PLAY", .labelSize = 68, .icon = "icon_play"});
    // Both texts hang on the play button, so they come and go with it. Their positions count from
    // its centre: 260 above -400 is -140 in the card.
    Label("Unlocked", play->transform(), "UNLOCKED!", {0, 260}, {700, 110}, {.size = 76, .color = kYellow});
    Label("Hint", play->transform(), "Beat other cats to win stars.", {0, 170}, {760, 70},
          {.size = 40, .color = kGrey, .bold = false});

    popup->UnlockText = how;
    popup->PlayButton = play->gameObject();
    // A further close button must join this list as well as the listener loop, or it would stay
    // visible in the unlocked form.
    popup->CloseButtons = {close->gameObject(), ok->gameObject()};
    for (Button* b : {close, ok, play}) b->onClick.AddListener(popup, [popup] { popup->OnUnlockClicked(); });

    panel->SetActive(false);
    return popup;
}
