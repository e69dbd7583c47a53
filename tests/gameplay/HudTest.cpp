// The in-game HUD and the no-network popup of the real scene.
#include "gameplay/RallyFixture.h"
#include "platform/engine/Motion.h"

namespace {

// Each test starts from the booted gameplay scene with no game running. Tests of the boards and
// marks call Init themselves; those that need a rally call Start.
class HudTest : public RallyFixture {};

TEST_F(HudTest, InitShowsTheModesBoardAndClearsTheMarks) {
    for (Mode mode : {Mode::Ranking, Mode::Training, Mode::Tournament}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Leaves a win and a loss mark behind, so the empty marks below prove that Init cleared
        // them and were not just blank from the start.
        hud().SetEndRoundStatus(0, true);
        hud().Init("luna", mode);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(hud().GameModeBoards[i]->activeSelf(), i == static_cast<int>(mode));
        EXPECT_EQ(HudText(hud().ScoreText), "0");
        EXPECT_EQ(HudText(hud().RankingRoundText), "Set 1");
        EXPECT_EQ(HudText(hud().CatNameText), "Luna");
        EXPECT_EQ(HudText(hud().YouStatus[0]), "");
        EXPECT_EQ(HudText(hud().CatStatus[0]), "");
        EXPECT_TRUE(hud().TapToPlayGo->gameObject()->activeSelf());
    }
    hud().SetBestScore(0);
    EXPECT_EQ(HudText(hud().BestScoreText), "Best: 0");
    // The label shows the number as given, counted from 1, while SetEndRoundStatus counts sets
    // from 0.
    hud().SetRankingRound(3);
    EXPECT_EQ(HudText(hud().RankingRoundText), "Set 3");
}

TEST_F(HudTest, MarksAreLettersBesideTheirColours) {
    hud().Init("mochi", Mode::Ranking);
    // The flag tells whether the player won, and the cat gets the opposite letter: false for set 0
    // gives the player L and the cat W.
    hud().SetEndRoundStatus(0, false);
    hud().SetEndRoundStatus(1, true);
    EXPECT_EQ(HudText(hud().YouStatus[0]), "L");
    EXPECT_EQ(hud().YouStatus[0]->color, UIGamePlay::kRed);
    EXPECT_EQ(HudText(hud().CatStatus[0]), "W");
    EXPECT_EQ(hud().CatStatus[0]->color, UIGamePlay::kYellow);
    EXPECT_EQ(HudText(hud().YouStatus[1]), "W");
    EXPECT_EQ(HudText(hud().CatStatus[1]), "L");
    EXPECT_EQ(HudText(hud().YouStatus[2]), "");
    hud().SetEndRoundStatus(7, true);  // a set the board has no mark for
}

TEST_F(HudTest, ResultBannerTakesTwoAndAHalfSeconds) {
    hud().Init("mochi", Mode::Ranking);
    RunFrames(1);
    int called = 0;
    hud().ShowRankingStatus(" SET WIN", UIGamePlay::kGreen, 1, true, [&] { ++called; });
    EXPECT_EQ(hud().BoardAnimator->currentState(), "In");
    EXPECT_FALSE(hud().RankingRoundText->enabled()) << "the set label gives way to the banner";
    RunSeconds(0.5);
    EXPECT_EQ(HudText(hud().YouStatus[1]), "W");
    // Now 0.5 + 1.9 = 2.4 s in, just short of the end; the next 0.1 s reaches 2.5 s and the
    // callback.
    RunSeconds(1.9);
    EXPECT_EQ(called, 0);
    RunSeconds(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(hud().BoardAnimator->currentState(), "Out");
    EXPECT_TRUE(hud().RankingRoundText->enabled());
    EXPECT_TRUE(hud().RankingEndText->gameObject()->activeSelf()) << "the banner's text shows while it is in";
}

TEST_F(HudTest, PromptStopsAtOnceWherePulsing) {
    hud().Init("mochi", Mode::Training);
    RunSeconds(0.3);
    Transform* prompt = hud().TapToPlayGo.Get();
    const float mid = prompt->localScale.x;
    // The scale must be caught away from its rest size of 1, otherwise the equality below would
    // also hold for a prompt that was reset on stopping.
    EXPECT_GT(mid, 1.05f);
    hud().SetReadyToPlayStatus(false);
    RunSeconds(1);
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(prompt->localScale.x, mid);
    EXPECT_FALSE(Tweens::IsTweening(prompt->gameObject()));
}

TEST_F(HudTest, WithMotionOffThePromptAndTheAngryMarkShowWithoutThrobbing) {
    Motion::Enabled(false);
    Start(Mode::Training);
    Transform* prompt = hud().TapToPlayGo.Get();
    ASSERT_TRUE(prompt->gameObject()->activeSelf());
    RunSeconds(0.3);
    EXPECT_EQ(prompt->localScale, Vec3::one());
    EXPECT_FALSE(Tweens::IsTweening(prompt->gameObject()));

    game->safeBall = 1000;  // no specials: only the angry rule
    game->curScore = game->curScoreRound = 29;
    Park();
    Return();  // score 30: the cat gets angry
    GameObject* mark = game->CatAngryEmo.Get();
    ASSERT_TRUE(mark->activeSelf()) << "the mark still tells the cat is angry";
    // The mark is compared with its own size at this moment, so the check does not depend on a
    // rest size of 1.
    const Vec3 size = mark->transform()->localScale;
    RunSeconds(0.4);
    EXPECT_EQ(mark->transform()->localScale, size);
    EXPECT_FALSE(Tweens::IsTweening(mark));
    // Turning motion off may still only the decoration: the ball's flight is animated too, and
    // stopping it would stall the rally.
    EXPECT_TRUE(game->sqGamePlay.IsActive()) << "the ball flies as ever";
}

TEST_F(HudTest, FaderRevealsInTwoSecondsAndCoversInOne) {
    CanvasGroup* fader = hud().BGFader.Get();
    int in = 0, out = 0;
    hud().OnFader(true, [&] { ++in; });
    EXPECT_TRUE(fader->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(fader->alpha, 1);
    // Checked at 1.95 s and again at 2.05 s, three frames either side of the two-second end at 60
    // frames a second.
    RunSeconds(1.95);
    EXPECT_EQ(in, 0);
    RunSeconds(0.1);
    EXPECT_EQ(in, 1);
    EXPECT_FLOAT_EQ(fader->alpha, 0);

    hud().OnFader(false, [&] { ++out; });
    RunSeconds(1.05);
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(fader->gameObject()->activeSelf());
}

TEST_F(HudTest, NoInternetPopupClosesWithinAFrameOfTheNetworkAndCallsBackOnce) {
    UINoInternet& popup = *game->UIInternet;
    Network(false);
    int closed = 0;
    popup.Show([&] { ++closed; });
    RunSeconds(1);
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_TRUE(popup.gameObject()->activeSelf());
    Network(true);
    RunFrames(1);
    // Closing has two stages: isHiding is set in the first frame, while the object may stay active
    // for up to another half second.
    EXPECT_TRUE(popup.isHiding) << "closing within a frame";
    RunSeconds(0.5);
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_FALSE(popup.gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
    popup.OnCloseClicked();
    EXPECT_EQ(closed, 1);
}

TEST_F(HudTest, MatchControllerOfAnUnbootedSceneLoadsTheBootScene) {
    // Without the boot service the gameplay scene hands over to "Init".
    bool initLoaded = false;
    // Takes the boot scene's name with a loader that only sets the flag, so the real boot does not
    // run and bring the service back.
    SceneManager::RegisterScene("Init", [&](Scene&) { initLoaded = true; });
    // Destroyed immediately, so the service is gone before the scene loads. From here on the
    // fixture's service pointer must not be used.
    Object::DestroyImmediate(service->gameObject());
    SceneManager::LoadScene("GamePlay");
    RunFrames(1);
    EXPECT_TRUE(initLoaded);
    EXPECT_FALSE(GamePlayManager::Instance);
}

}  // namespace
