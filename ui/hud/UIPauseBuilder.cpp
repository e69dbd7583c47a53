#include "ui/hud/UIPauseBuilder.h"

#include "platform/ui/Button.h"
#include "ui/hud/UIPause.h"
#include "ui/common/Widgets.h"

UIPause* BuildUIPause(Transform* canvas) {
    using namespace Widgets;
    GameObject* panel = PopupFrame("UIPause", canvas, {820, 700});
    auto* pause = panel->AddComponent<UIPause>();
    // A tap on the dimmer or on the card itself goes on; only the buttons do anything else.
    Button* backdrop = panel->AddComponent<Button>();
    backdrop->colors.pressedColor = Color::white();  // the dimmer stays as it is under the finger
    backdrop->keyFocus = false;  // the keys' ring goes between Resume and Home
    backdrop->onClick.AddListener(pause, [pause] { pause->OnBackdropClicked(); });
    Transform* card = RootOf(panel);
    card->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Ribbon("TitleRibbon", card, "ribbon_blue", UIPause::kText, 700)->gameObject()->name = "PausedText";

    Button* resume = SlabButton("ResumeButton", card, {0, 60}, {620, 170},
                                {.sprite = "button_green", .label = "RESUME", .labelSize = 64, .icon = "icon_play"});
    Button* home = SlabButton("HomeButton", card, {0, -170}, {620, 170},
                              {.sprite = "button_blue", .label = "HOME", .labelSize = 64, .icon = "icon_home"});
    pause->ResumeButton = Ref<Button>(resume);
    pause->HomeButton = Ref<Button>(home);
    resume->onClick.AddListener(pause, [pause] { pause->OnResumeClicked(); });
    home->onClick.AddListener(pause, [pause] { pause->OnHomeClicked(); });
    panel->SetActive(false);
    return pause;
}
