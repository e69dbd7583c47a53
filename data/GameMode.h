#pragma once
// A match's mode: picked on the home screen (stored as its number), played by the match
// controller (also spelt GamePlayManager::GameMode) and shown by the HUD and the end screen.
enum class GameMode : int { Training = 0, Ranking = 1, Tournament = 2 };
