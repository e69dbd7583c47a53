#include "gameplay/RallyKeys.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "ui/BackKey.h"
#include "ui/UIPause.h"

bool RallyKeys::IsRallyRunning() {
    GamePlayManager* game = GamePlayManager::Instance.Get();
    return game && game->isPlayingGame && !Time::IsHeld(TimeHold::FullscreenAd);
}

bool RallyKeys::IsRallyUnderWay() {
    GamePlayManager* game = GamePlayManager::Instance.Get();
    if (!game || !game->isPlayingGame) return false;
    const PlayerController* racket = game->PlayerController.Get();
    const GameObject* ball = game->Ball.Get();
    // Before the first touch (or between sets) the game waits for the player anyway.
    return racket && racket->isStart && ball && ball->activeSelf();
}

void RallyKeys::Update() {
    UIPause* pause = Pause.Get();
    const bool escape = Input::GetKeyDown(KeyCode::Escape);
    // Up now or closed during this frame: this frame's keys are the ad's.
    if (Time::IsHeldThisFrame(TimeHold::FullscreenAd)) {
        if (pause && !pause->IsShowing() && IsRallyUnderWay()) pause->Show();
        if (escape && Time::IsHeld(TimeHold::FullscreenAd)) BackKey::CloseTopPopup();
        return;
    }
    // The card takes its own keys, also the one that has just taken it away.
    if (pause && (pause->IsShowing() || pause->WentOnThisFrame())) return;
    if (!escape && !Input::GetKeyDown(KeyCode::P)) return;
    if (pause && IsRallyRunning()) pause->Show();
    else if (escape) BackKey::CloseTopPopup();
}
