#pragma once
// How the home screen hands a game to the match controller: the mode (its stored number, 0
// training, 1 ranking) and the start. Without a match controller in the scene nothing starts,
// with one error line.
namespace MatchStart {
// The match controller's mode for the next start.
void SetGameMode(int mode);
// Sets the match controller's mode and starts a game.
void StartGame(int mode);
}  // namespace MatchStart
