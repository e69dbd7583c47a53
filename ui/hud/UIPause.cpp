/*
 * Ties the time hold to the panel's active state: Show and Hide only switch the object, and
 * OnEnable and OnDisable set and clear the hold. GoOn and Home both stamp the frame before they
 * hide the card, which is what WentOnThisFrame compares.
 */
#include "ui/hud/UIPause.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

void UIPause::Show() {
    if (!IsShowing()) Debug::Log("[Pause] the rally waits on the pause card");
    shownFrame_ = Time::frameCount();
    gameObject()->SetActive(true);
}

void UIPause::Hide() { gameObject()->SetActive(false); }

bool UIPause::IsShowing() const { return gameObject()->activeInHierarchy(); }

void UIPause::OnEnable() { Time::SetHold(TimeHold::PauseMenu, true); }

void UIPause::OnDisable() { Time::SetHold(TimeHold::PauseMenu, false); }

bool UIPause::WentOnThisFrame() const { return wentOnFrame_ == Time::frameCount(); }

void UIPause::GoOn() {
    if (!IsShowing()) return;
    Debug::Log("[Pause] the rally goes on");
    wentOnFrame_ = Time::frameCount();
    Hide();
}

void UIPause::OnResumeClicked() { GoOn(); }

void UIPause::OnBackdropClicked() { GoOn(); }

void UIPause::OnHomeClicked() {
    // A button click and the key check in Update can fall in one frame; whichever comes second
    // finds the card hidden and stops here.
    if (!IsShowing()) return;
    Debug::Log("[Pause] the player left the game");
    wentOnFrame_ = Time::frameCount();
    Hide();  // time runs again first: the end of the game plays out as after a miss
    if (OnHome) OnHome();
}

void UIPause::Update() {
    if (Time::frameCount() == shownFrame_) return;
    if (Time::IsHeldThisFrame(TimeHold::FullscreenAd)) return;
    if (Input::anyKeyDown()) GoOn();
}
