// Ranking matches through the real scene: how sets end, the banners and marks, the match result.
#include "gameplay/RallyFixture.h"

namespace {

class RallySetsTest : public RallyFixture {
protected:
    // Start fills ballRounds from the opponent's catalogue row, so the targets must be replaced
    // after it, and before Park lets the first serve come.
    void StartMatch(std::vector<int> targets) {
        Start(Mode::Ranking);
        game->ballRounds = std::move(targets);
        Park();
    }
    // The banner of the set just decided (its text is set when the set ends).
    std::string NextBanner(const std::string& previous) {
        // Detects a change of text only, so two equal banners in a row would not be told apart.
        // After 10 s without a change the old text is returned and the caller's comparison fails.
        RunUntil([&] { return HudText(hud().RankingEndText) != previous; }, 10);
        return HudText(hud().RankingEndText);
    }
    // One mark per set in playing order; a set that was not played gives an empty string.
    std::vector<std::string> Marks(const std::vector<Ref<Text>>& marks) {
        std::vector<std::string> out;
        for (auto& m : marks) out.push_back(m->text);
        return out;
    }
};

TEST_F(RallySetsTest, SetWinningReturnSendsTheCatTheWrongWayAndEndsTheSetWithoutAServe) {
    StartMatch({2, 2, 2});
    Return();
    // Return is spelled out here so that the positions can be read just before the touch, which
    // sets the cat moving.
    RunUntil([&] { return game->isReadyTriggerBall; });
    RunUntil([&] { return game->Ball->transform()->position().y < 0; });

    const float catX = game->Cat->transform()->position().x;
    const float hitX = game->CatPos->position().x;
    const float target = catX >= 0 ? -0.5f : 0.5f;
    BodyZone()->OnTriggerEnter2DEvent.Invoke(BallCollider());
    // The aim keeps the hand's offset from the cat. With the cat at 1 and its hand at 1.2, target
    // is -0.5 and the ball goes to 1.2 - (1 + 0.5) = -0.3, while the cat runs to 0.5.
    EXPECT_NEAR(game->EndPoint->position().x, hitX - (catX - target), 1e-4f) << "aimed where the cat would be";
    RunSeconds(0.3);
    EXPECT_NEAR(game->Cat->transform()->position().x, -target, 1e-4f) << "but the cat ran the other way";

    ASSERT_TRUE(RunUntil([&] { return game->curWinRound == 1; }, 5));
    EXPECT_FALSE(game->isReadyTriggerBall) << "no serve follows";
    EXPECT_FALSE(game->Ball->activeSelf());
    EXPECT_EQ(HudText(hud().RankingEndText), " SET WIN");
    EXPECT_EQ(hud().RankingEndText->color, UIGamePlay::kGreen);
    // Waits well beyond a normal pause between serves, so that a late serve would be caught too.
    RunSeconds(2);
    EXPECT_FALSE(game->isReadyTriggerBall);
}

TEST_F(RallySetsTest, ThreeSetOutcomes) {
    struct Case {
        std::vector<bool> sets;  // won by the player, in order
        std::vector<std::string> banners;
        std::vector<std::string> you, cat;
        bool matchWon;
    };
    // The match ends as soon as either side has two sets, so the two-set rows leave the third mark
    // empty. The deciding set shows the match banner in place of the set banner.
    const Case cases[] = {
        {{true, true}, {" SET WIN", " YOU WIN"}, {"W", "W", ""}, {"L", "L", ""}, true},
        {{false, false}, {"SET LOSE", "YOU LOSE"}, {"L", "L", ""}, {"W", "W", ""}, false},
        {{true, false, true}, {" SET WIN", "SET LOSE", " YOU WIN"}, {"W", "L", "W"}, {"L", "W", "L"}, true},
        {{true, false, false}, {" SET WIN", "SET LOSE", "YOU LOSE"}, {"W", "L", "L"}, {"L", "W", "W"}, false},
        {{false, true, true}, {"SET LOSE", " SET WIN", " YOU WIN"}, {"L", "W", "W"}, {"W", "L", "L"}, true},
        {{false, true, false}, {"SET LOSE", " SET WIN", "YOU LOSE"}, {"L", "W", "L"}, {"W", "L", "W"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.sets));
        // The finger is still down from the previous case. Once it is lifted, the Park inside
        // StartMatch is a real first touch; in the first case this does nothing.
        Lift();
        StartMatch({1, 1, 1});
        std::vector<std::string> banners;
        std::string shown;
        for (size_t set = 0; set < c.sets.size(); ++set) {
            ASSERT_EQ(game->curRound, static_cast<int>(set));
            if (c.sets[set]) {
                Return();
            } else {
                Miss();
                EXPECT_EQ(game->curScoreRound, 0) << "lost on the set's first serve";
            }
            shown = NextBanner(shown);
            banners.push_back(shown);
            const bool last = set + 1 == c.sets.size();
            if (!last) {
                ASSERT_TRUE(RunUntil([&] { return game->curRound == static_cast<int>(set) + 1; }, 5));
                // set counts from 0 and the label from 1, so after set 0 the next one reads "Set
                // 2".
                EXPECT_EQ(HudText(hud().RankingRoundText), "Set " + std::to_string(set + 2));
                EXPECT_EQ(HudText(hud().RankingScoreText), "0");
            }
        }
        ASSERT_TRUE(RunUntil([&] { return EndScreenUp(); }, 10));
        EXPECT_EQ(banners, c.banners);
        EXPECT_EQ(Marks(hud().YouStatus), c.you);
        EXPECT_EQ(Marks(hud().CatStatus), c.cat);
        EXPECT_EQ(game->UIEndGame->data.IsRankingWin, c.matchWon);
        EXPECT_EQ(game->UIEndGame->data.GameMode, Mode::Ranking);
        EXPECT_FALSE(game->isPlayingGame);
        // Hidden by hand, or EndScreenUp could report this match's screen during the next case.
        game->UIEndGame->gameObject()->SetActive(false);
    }
}

// Targets 2 and 1 take three returns: curScore runs on to 3, while the set score goes back to 0
// and ends at 1. The total is what the end screen and the profile receive.
TEST_F(RallySetsTest, ScoreCountsAcrossSetsAndTheSetScoreStartsOver) {
    StartMatch({2, 1, 1});
    Return();
    Return();  // set 1 won
    ASSERT_TRUE(RunUntil([&] { return game->curRound == 1; }, 10));
    EXPECT_EQ(game->curScore, 2);
    EXPECT_EQ(HudText(hud().RankingScoreText), "0");
    Return();  // set 2 won: the match is won
    EXPECT_EQ(HudText(hud().RankingScoreText), "1");
    ASSERT_TRUE(RunUntil([&] { return EndScreenUp(); }, 10));
    EXPECT_EQ(game->curScore, 3);
    EXPECT_EQ(game->UIEndGame->data.Score, 3);
    EXPECT_TRUE(game->UIEndGame->data.IsRankingWin);
    EXPECT_EQ(profileService->GetGameScore("mochi"), 3);
}

TEST_F(RallySetsTest, NextSetStartsAtTheCatsHomeAfterATouch) {
    StartMatch({1, 1, 1});
    Return();
    // With the finger held, as in the test above, the next set's serves come by themselves.
    // Lifting it is what makes the wait for a touch visible.
    Lift();
    ASSERT_TRUE(RunUntil([&] { return game->curRound == 1; }, 10));
    const BotController& bot = *game->BotController;
    EXPECT_EQ(game->Cat->transform()->position(), bot.BotDefaultPos());
    EXPECT_EQ(game->Ball->transform()->position(), bot.BallDefaultPos());
    EXPECT_TRUE(game->Ball->activeSelf());
    EXPECT_FALSE(hud().TapToPlayGo->gameObject()->activeSelf()) << "the prompt is not shown again";

    // A serve follows a touch by 0.5 s, so 2 s without one shows that the set is really waiting.
    RunSeconds(2);
    EXPECT_FALSE(game->isReadyTriggerBall) << "the next set waits for a touch";
    Park();
    EXPECT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; }, 1));
}

}  // namespace
