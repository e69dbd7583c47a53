// Two hundred games played by the bot from the menu, each ended by taking the bot off: training
// and ranking, every court, replays through the end screen and the fade back to the menu. Nothing
// may go wrong on the way (no error beyond the game's own progress lines).
#include "gameplay/RallyAutoplay.h"
#include "gameplay/RallyFixture.h"

namespace {

class RallySoakTest : public RallyFixture {
protected:
    // A ranking set that waits for a touch gets one, with the racket sent out of play.
    void TouchToGoOn() {
        Park();
        RunFrames(40);
        Lift();
    }
};

TEST_F(RallySoakTest, TwoHundredBotGames) {
    auto* bot = GameObject::Create("RallyAutoplay")->AddComponent<RallyAutoplay>();
    const auto& opponents = GameConfigManager::instance()->ShopData->OpponentDatas;
    const int playedBefore = profileService->UserPlayedCount();
    int setsWon = 0, bestScore = 0;
    MainMenu& menu = *game->UIMainMenu;

    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        const bool ranking = i % 2 == 1;
        ASSERT_TRUE(RunUntil([&] { return menu.gameObject()->activeInHierarchy(); }, 5)) << "back at the menu";
        if (ranking && i < 12) {
            menu.OnPlayRankingClicked();
            ASSERT_TRUE(RunUntil([&] { return game->isPlayingGame; }, 60)) << "the opponent search ends in a match";
        } else if (ranking) {
            // The search takes some 15 s of play each; later matches start at once, on every court.
            profile().GameSelected = opponents[(i / 2) % opponents.size()].Id;
            game->CurGameMode = Mode::Ranking;
            game->OnStartGame();
        } else {
            profile().GameSelected = opponents[(i / 2) % opponents.size()].Id;
            menu.OnPlayClicked();
        }
        ASSERT_TRUE(game->isPlayingGame);

        bot->SetOn(true);
        const int returns = 1 + i % 3;
        const bool winASet = ranking && i % 5 == 1;
        RunUntil([&] { return winASet ? game->curWinRound > 0 : game->curScore >= returns; }, 120);
        bot->SetOn(false);
        bestScore = std::max(bestScore, game->curScore);

        // Training ends at the miss; a ranking match goes on set by set until it is over.
        ASSERT_TRUE(RunUntil(
            [&] {
                if (EndScreenUp()) return true;
                if (game->PlayerController && !game->PlayerController->isStart && game->Ball->activeSelf()) TouchToGoOn();
                return false;
            },
            60));
        setsWon += game->curWinRound;
        EXPECT_EQ(game->UIEndGame->data.Score, game->curScore);
        RunSeconds(0.3);
        game->UIEndGame->OnHomeClicked();
    }
    RunSeconds(2);
    EXPECT_EQ(profileService->UserPlayedCount(), playedBefore + 200);
    EXPECT_GT(setsWon, 0);
    EXPECT_GE(bestScore, 3);
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
    EXPECT_TRUE(Logged(LogLevel::Error, "CheckEndRound:: EndRound: 0"));
}

}  // namespace
