#include "gameplay/RallyKeys.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "profile/UserDataService.h"
#include "ui/common/BackKey.h"
#include "ui/hud/UIPause.h"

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

void RallyKeys::Start() {
    if (Button* button = PauseButton.Get()) button->onClick.AddListener(this, [this] { OnPauseClicked(); });
    if (UIPause* pause = Pause.Get())
        pause->OnHome = [] {
            if (GamePlayManager* game = GamePlayManager::Instance.Get()) game->LeaveGame();
        };
}

void RallyKeys::OnPauseClicked() {
    UIPause* pause = Pause.Get();
    if (pause && !pause->IsShowing() && IsRallyRunning()) pause->Show();
}

void RallyKeys::OnApplicationFocus(bool focused) {
    if (focused) return;  // the card stays until the player goes on
    if (UserDataService* profile = UserDataService::instance()) profile->Save(true);
    UIPause* pause = Pause.Get();
    if (pause && !pause->IsShowing() && IsRallyUnderWay()) pause->Show();
}

void RallyKeys::Update() {
    if (Button* button = PauseButton.Get()) {
        const GamePlayManager* game = GamePlayManager::Instance.Get();
        const bool show = game && game->isPlayingGame;
        if (button->gameObject()->activeSelf() != show) button->gameObject()->SetActive(show);
    }
    UIPause* pause = Pause.Get();
    const bool escape = Input::GetKeyDown(KeyCode::Escape);
    // Up now or closed during this frame: this frame's keys are the ad's (the ad panel closes
    // itself on Escape once it may; nothing under it hears the key).
    if (Time::IsHeldThisFrame(TimeHold::FullscreenAd)) {
        if (pause && !pause->IsShowing() && IsRallyUnderWay()) pause->Show();
        return;
    }
    // The card takes its own keys, also the one that has just taken it away.
    if (pause && (pause->IsShowing() || pause->WentOnThisFrame())) return;
    if (!escape && !Input::GetKeyDown(KeyCode::P)) return;
    if (pause && IsRallyRunning()) pause->Show();
    else if (escape) BackKey::CloseTopPopup();
}
