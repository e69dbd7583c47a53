/*
 * Looks up the match controller on every call, stores a plain number as its mode and, for a start,
 * sets play going.
 */
#include "ui/mainmenu/MatchStart.h"

#include "gameplay/GamePlayManager.h"
#include "platform/engine/Debug.h"

namespace MatchStart {

void SetGameMode(int mode) {
    if (GamePlayManager* game = GamePlayManager::Instance.Get()) game->CurGameMode = static_cast<GameMode>(mode);
}

void StartGame(int mode) {
    GamePlayManager* game = GamePlayManager::Instance.Get();
    if (!game) {
        Debug::LogError("[MainMenu] no match controller in the scene: the game cannot start");
        return;
    }
    // The mode goes in first, so OnStartGame already finds it set.
    game->CurGameMode = static_cast<GameMode>(mode);
    game->OnStartGame();
}

}  // namespace MatchStart
