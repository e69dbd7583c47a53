/*
 * Runs the pause card and builds it. Activating or deactivating the panel fires OnEnable and
 * OnDisable, and only those two set or release the PauseMenu hold, so every way of hiding the card
 * also releases time. A key, the backdrop and Resume all end in GoOn, while Home hides the card
 * itself and then calls OnHome. Two frame stamps keep a single input from being read twice.
 */
#include "ui/UIPause.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "ui/Widgets.h"

void UIPause::Show() {
    // Calling this while the card is up logs nothing but renews the stamp, so Update skips the
    // current frame again.
    if (!IsShowing()) Debug::Log("[Pause] the rally waits on the pause card");
    shownFrame_ = Time::frameCount();
    gameObject()->SetActive(true);
}

void UIPause::Hide() { gameObject()->SetActive(false); }

bool UIPause::IsShowing() const { return gameObject()->activeInHierarchy(); }

void UIPause::OnEnable() { Time::SetHold(TimeHold::PauseMenu, true); }

void UIPause::OnDisable() { Time::SetHold(TimeHold::PauseMenu, false); }

// The stamp starts at -1, so this is false until an input has dismissed the card. A direct Hide()
// leaves the stamp alone and is not reported here.
bool UIPause::WentOnThisFrame() const { return wentOnFrame_ == Time::frameCount(); }

void UIPause::GoOn() {
    // Once one input has hidden the card, another in the same frame stops here and adds no second
    // log or stamp.
    if (!IsShowing()) return;
    Debug::Log("[Pause] the rally goes on");
    wentOnFrame_ = Time::frameCount();
    Hide();
}

void UIPause::OnResumeClicked() { GoOn(); }

void UIPause::OnBackdropClicked() { GoOn(); }

void UIPause::OnHomeClicked() {
    if (!IsShowing()) return;
    Debug::Log("[Pause] the player left the game");
    wentOnFrame_ = Time::frameCount();
    Hide();  // time runs again first: the end of the game plays out as after a miss
    if (OnHome) OnHome();
}

void UIPause::Update() {
    // If the card was shown in frame 500, keys count from frame 501 on.
    if (Time::frameCount() == shownFrame_) return;
    if (Time::IsHeldThisFrame(TimeHold::FullscreenAd)) return;
    if (Input::anyKeyDown()) GoOn();
}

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
    // With the card's image out of the way, a tap on it lands on the panel behind, whose button is
    // the backdrop.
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
