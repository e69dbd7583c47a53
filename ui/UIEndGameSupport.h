#pragma once
// What the end-of-game screen reads from the services, each answering nothing (or a default)
// while its service is missing, so the screen never dereferences a service that is not there.
#include <string>

#include "data/GameUserDataConfig.h"
#include "data/ProgressUnlockInOrder.h"
#include "data/ShopDataConfig.h"
#include "profile/UserData.h"

class ProgressionMapManager;

namespace EndGameSupport {
ProgressionMapManager* Map();
const ProgressUnlockInOrder* CurrentStep();
// 1 + the rows of the leaderboard at or above curRank.
int LeaderboardPlace(int curRank);
// The court ball's sprite, else the selected ball's catalogue sprite; empty when neither exists.
std::string CourtBallSprite();
}  // namespace EndGameSupport
