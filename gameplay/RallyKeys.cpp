/*
 * Polls the keyboard each frame and sends a press to the pause panel or to the popup stack.
 */
#include "gameplay/RallyKeys.h"

#include "gameplay/GamePlayManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "ui/BackKey.h"
#include "ui/UIPause.h"

bool RallyKeys::IsRallyRunning() {
    GamePlayManager* game = GamePlayManager::Instance.Get();
    return game && game->isPlayingGame && !Time::IsHeld(TimeHold::FullscreenAd);
}

void RallyKeys::Update() {
    UIPause* pause = Pause.Get();
    if (pause && pause->IsShowing()) return;  // the overlay takes its own keys
    const bool escape = Input::GetKeyDown(KeyCode::Escape);
    // Escape is remembered separately because P can only pause; outside a rally P does nothing.
    if (!escape && !Input::GetKeyDown(KeyCode::P)) return;
    if (pause && IsRallyRunning()) pause->Show();
    else if (escape) BackKey::CloseTopPopup();
}
