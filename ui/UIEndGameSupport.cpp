/*
 * Each answer is looked up afresh from the managers and nothing is kept between calls, so results
 * follow the current configuration, profile and court.
 */
#include "ui/UIEndGameSupport.h"

#include "data/GameConfigManager.h"
#include "data/ProgressionMapManager.h"
#include "gameplay/Ball.h"
#include "gameplay/GamePlayManager.h"
#include "profile/UserDataService.h"

namespace EndGameSupport {

ProgressionMapManager* Map() { return ProgressionMapManager::instance(); }

const ProgressUnlockInOrder* CurrentStep() {
    ProgressionMapManager* map = Map();
    return map ? map->CurrentItemProgression() : nullptr;
}

// Place 1 also stands for a missing shop or leaderboard, so a caller cannot tell those cases from
// a real first place.
int LeaderboardPlace(int curRank) {
    ShopDataConfig* shop = GameConfigManager::CurrentShop();
    if (!shop) return 1;
    auto board = shop->GetLeaderboard();
    return board ? LeaderboardData::GetPlayerPlace(*board, curRank) : 1;
}

std::string CourtBallSprite() {
    // Each link must hold, down to a non-empty sprite name; one break falls through to the
    // catalogue below.
    if (GamePlayManager* game = GamePlayManager::Instance.Get())
        if (GameObject* ballObject = game->Ball.Get())
            if (auto* ball = ballObject->GetComponent<::Ball>())
                if (SpriteRenderer* renderer = ball->Renderer.Get(); renderer && !renderer->sprite.empty())
                    return renderer->sprite;
    UserData* user = UserDataService::Current();
    ShopDataConfig* shop = GameConfigManager::CurrentShop();
    if (user && shop)
        if (const ShopBallData* ball = shop->GetBallById(user->BallSelected)) return ball->Sprite;
    return {};
}

}  // namespace EndGameSupport
