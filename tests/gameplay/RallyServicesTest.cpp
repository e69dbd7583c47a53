// The match controller with the network, the play-time reports and broken catalogue rows.
#include "gameplay/GamePlayTemplates.h"
#include "gameplay/RallyFixture.h"
#include "ui/rating/UIRating.h"

namespace {

// Plays short matches through the fixture and checks what the match controller does when something
// around it is absent or changes: the connection, a catalogue row, a court's component, or the
// screen it returns to. Each test starts a game with Start, moves the rally on with Park, Return
// and Miss, and lets simulated time pass with RunFrames, RunSeconds or RunUntil before it looks at
// the game's public state. The played-games counter is compared with a value read earlier in the
// same test, so only the difference matters.
class RallyServicesTest : public RallyFixture {
protected:
    // With offline_play_on_off false a lost network stops play; the test that boots without this
    // text plays on offline.
    static constexpr const char* kOnlineOnly =
        R"({"open_ad_on_off": false, "inter_ad_show_level": 100000, "offline_play_on_off": false})";
};

TEST_F(RallyServicesTest, NetworkPauseResumesOnceTheNetworkIsBackEvenAfterAnOfflineClose) {
    Boot(kOnlineOnly);
    Start(Mode::Training);
    Park();
    Return();
    Network(false);  // lost while the ball flies to the cat
    UINoInternet& popup = *game->UIInternet;
    ASSERT_TRUE(RunUntil([&] { return popup.IsShowing(); }, 5));
    EXPECT_FALSE(game->isPlayingGame);
    EXPECT_FALSE(game->isReadyTriggerBall) << "no serve without the network";
    // Taken while the popup holds the game, and compared after more than four seconds of simulated
    // time, so any movement during the pause would show.
    const Vec3 ballAt = game->Ball->transform()->position();

    popup.OnCloseClicked();  // the player closes it, still offline
    ASSERT_TRUE(RunUntil([&] { return !popup.IsShowing(); }, 1));
    ASSERT_TRUE(RunUntil([&] { return popup.IsShowing(); }, 1)) << "it comes back while offline";
    RunSeconds(4);  // the 3 s check ran out meanwhile
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_FALSE(game->isPlayingGame);
    EXPECT_EQ(game->Ball->transform()->position(), ballAt) << "the ball waits where it was";
    // The one point comes from the return made before the network went; neither the pause nor the
    // later resume may change it.
    EXPECT_EQ(game->curScore, 1);

    Network(true);
    ASSERT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; }, 2)) << "the serve is made";
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_TRUE(game->isPlayingGame);
    EXPECT_FALSE(game->pendingResume);
    EXPECT_EQ(game->curScore, 1);
}

TEST_F(RallyServicesTest, StartRefusedWithoutNetworkIsNotCounted) {
    Boot(kOnlineOnly);
    Network(false);
    const int before = profileService->UserPlayedCount();
    Start(Mode::Training);
    RunFrames(2);
    EXPECT_TRUE(game->UIInternet->IsShowing());
    EXPECT_FALSE(game->isPlayingGame);
    EXPECT_EQ(profileService->UserPlayedCount(), before);
    EXPECT_TRUE(game->UIMainMenu->gameObject()->activeSelf());

    Network(true);
    // The same game object must accept this start, so the refusal may leave nothing behind that
    // blocks it. Two starts were asked for, but the counter rises by one.
    Start(Mode::Training);
    EXPECT_EQ(profileService->UserPlayedCount(), before + 1);
    EXPECT_TRUE(game->isPlayingGame);
}

TEST_F(RallyServicesTest, OfflinePlayAllowedByDefault) {
    Network(false);
    Start(Mode::Training);
    Park();
    Return();
    EXPECT_EQ(game->curScore, 1);
    EXPECT_FALSE(game->UIInternet->IsShowing());
}

TEST_F(RallyServicesTest, PlayTimeMilestonesFireOnceEach) {
    Start(Mode::Training);
    // Events hands out only what was reported since the last call, so this one discards what Start
    // reported.
    Events("");
    // The time is in seconds: 59.9 plus 0.5 passes 60, the one-minute mark.
    game->timeGamePlay = 59.9f;
    RunSeconds(0.5);
    EXPECT_EQ(Events("timeplayed_"), (std::vector<std::string>{"timeplayed_1"}));
    // Two frames carry this past 900 s. The jump also skips 300 and 600, so the 5, 10 and 15
    // minute reports come together, in rising order, and the one-minute report is not repeated.
    game->timeGamePlay = 899.99f;
    RunFrames(2);
    EXPECT_EQ(Events("timeplayed_"), (std::vector<std::string>{"timeplayed_5", "timeplayed_10", "timeplayed_15"}));

    // The time goes on over the next game; nothing fires twice.
    game->timeGamePlay = 1199.99f;
    // Start must leave timeGamePlay alone: from 1199.99 the next frames reach 1200 s, which is 20
    // minutes. A reset to zero here would lose that report.
    Start(Mode::Training);
    RunFrames(2);
    EXPECT_EQ(Events("timeplayed_"), (std::vector<std::string>{"timeplayed_20"}));
    RunSeconds(1);
    EXPECT_TRUE(Events("timeplayed_").empty());
    EXPECT_TRUE(game->isFire1min && game->isFire20min);
}

TEST_F(RallyServicesTest, StartCountsTheGameAndReportsIt) {
    Events("");
    const int before = profileService->UserPlayedCount();
    Start(Mode::Training, "pepper");
    EXPECT_EQ(profileService->UserPlayedCount(), before + 1);
    // The general event comes first, then the one carrying the opponent's id.
    EXPECT_EQ(Events("playgame"), (std::vector<std::string>{"playgame", "playgame_pepper"}));
    EXPECT_EQ(game->GameName, "pepper");
    EXPECT_TRUE(game->GamePlaySkins[game->GamePlayIndex]->activeSelf());
    int active = 0;
    // Each active court adds one, so a sum of 1 means the court of the previous opponent was
    // switched off too.
    for (auto& skin : game->GamePlaySkins) active += skin->activeSelf();
    EXPECT_EQ(active, 1);
    EXPECT_FALSE(game->UIMainMenu->gameObject()->activeSelf());
    EXPECT_EQ(HudText(hud().CatNameText), "Pepper");
}

TEST_F(RallyServicesTest, BrokenOpponentsDoNotStart) {
    ShopDataConfig& shop = *GameConfigManager::instance()->ShopData;
    // A copy of a good row under a new id, so the only thing wrong with it is that no court has
    // that name. "nobody" covers the other case, an id with no row at all.
    ShopOpponentData noSkin = *shop.GetOpponentBuyId("mochi");
    noSkin.Id = "stranger";
    shop.OpponentDatas.push_back(noSkin);

    for (const char* id : {"nobody", "stranger"}) {
        SCOPED_TRACE(id);
        // Without this, the error logged for the first id would satisfy the check for the second.
        Debug::ClearCaptured();
        const int before = profileService->UserPlayedCount();
        Start(Mode::Training, id);
        RunFrames(2);
        EXPECT_FALSE(game->isPlayingGame);
        EXPECT_EQ(profileService->UserPlayedCount(), before);
        EXPECT_TRUE(Logged(LogLevel::Error, "cannot start")) << id;
        EXPECT_TRUE(game->UIMainMenu->gameObject()->activeSelf()) << "the menu stays";
    }
    Start(Mode::Training, "mochi");
    EXPECT_TRUE(game->isPlayingGame) << "a good opponent still starts";
}

TEST_F(RallyServicesTest, MissingSetTargetsTakeTheLastOne) {
    // A reference into the list, so the edits below change the row that the next Start reads.
    ShopOpponentData& row = GameConfigManager::instance()->ShopData->OpponentDatas.front();  // mochi
    // With the same number on both sides the target is fixed: "4:4" gives 4.
    row.NumberOfBallsInR1 = "4:4";
    row.NumberOfBallsInR2 = "6:6";
    row.NumberOfBallsInR3 = "";
    Start(Mode::Ranking);
    // The empty third set repeats the 6 before it.
    EXPECT_EQ(game->ballRounds, (std::vector<int>{4, 6, 6}));
    EXPECT_TRUE(game->isPlayingGame);

    row.NumberOfBallsInR1 = row.NumberOfBallsInR2 = "";
    row.NumberOfBallsInR3 = "7:7";
    Start(Mode::Ranking);
    // Here the gaps come first, and they are filled from the only target there is, 7.
    EXPECT_EQ(game->ballRounds, (std::vector<int>{7, 7, 7}));

    row.NumberOfBallsInR3 = "bad";
    // The match started above is still running, so the flag is cleared by hand; otherwise the
    // check below could not tell a refused start from the old match.
    game->isPlayingGame = false;
    Start(Mode::Ranking);
    EXPECT_FALSE(game->isPlayingGame) << "no target at all: no ranking match";
}

TEST_F(RallyServicesTest, UnknownRacketKeepsTheOldOneAndUnknownBallShowsNoBurst) {
    Start(Mode::Training);
    GameObject* racket = game->Player.Get();
    ASSERT_NE(racket, nullptr);
    EXPECT_EQ(racket->name, "PlayerRacket_wood");
    Park();
    Miss();
    ASSERT_TRUE(RunUntil([&] { return EndScreenUp(); }, 5));
    EXPECT_FALSE(racket->activeSelf()) << "hidden at the end of the game";

    profile().CracketSelected = "racket_none";
    profile().BallSelected = "ball_none";
    // The game is restarted directly and not from the end screen's button, so the old screen is
    // taken down here; the last wait must see a new one.
    game->UIEndGame->gameObject()->SetActive(false);
    Start(Mode::Training);
    EXPECT_EQ(game->Player.Get(), racket) << "the racket stays";
    EXPECT_TRUE(racket->activeSelf()) << "and is shown again";
    Miss();
    RunFrames(1);
    EXPECT_EQ(game->transform()->Find("burst_classic"), nullptr);
    EXPECT_TRUE(RunUntil([&] { return EndScreenUp(); }, 5)) << "the miss ends the game as usual";
}

TEST_F(RallyServicesTest, MissShowsTheBallsBurstForTwoSeconds) {
    Start(Mode::Training);
    Park();
    Miss();
    RunFrames(1);
    Transform* burst = game->transform()->Find("burst_classic");
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->localScale.x, game->BallPlayerScale);
    EXPECT_FALSE(game->Ball->activeSelf());
    // One frame and 1.9 s stay just under the two seconds; the further 0.2 s goes past them.
    RunSeconds(1.9);
    EXPECT_NE(game->transform()->Find("burst_classic"), nullptr);
    RunSeconds(0.2);
    // Looked up again by name, because the pointer from before may refer to a destroyed object.
    EXPECT_EQ(game->transform()->Find("burst_classic"), nullptr);
}

TEST_F(RallyServicesTest, ACourtWithoutACatControllerStillPlays) {
    // DestroyImmediate removes the component at once, so Start already finds the court without it.
    for (auto& skin : game->GamePlaySkins)
        if (skin->name == "mochi") Object::DestroyImmediate(skin->GetComponent<BotController>());
    Start(Mode::Training);
    EXPECT_FALSE(game->BotController);
    Park();
    Return();
    // A second return needs the ball to come back from the far side, which shows that the rally
    // goes on without the cat's controller.
    Return();
    EXPECT_EQ(game->curScore, 2);
}

TEST_F(RallyServicesTest, ReplayInTrainingStartsAtOnceAndHomeFadesToTheMenu) {
    Start(Mode::Training);
    Park();
    Miss();
    ASSERT_TRUE(RunUntil([&] { return EndScreenUp(); }, 5));
    const int before = profileService->UserPlayedCount();
    UIRating::IsRated(true);  // no rating prompt between Play and the replay
    game->UIEndGame->OnPlayClicked();
    RunSeconds(0.3);
    EXPECT_EQ(profileService->UserPlayedCount(), before + 1);
    EXPECT_TRUE(game->isPlayingGame);
    EXPECT_FALSE(game->UIMainMenu->gameObject()->activeSelf());

    Miss();
    ASSERT_TRUE(RunUntil([&] { return EndScreenUp(); }, 5));
    game->UIEndGame->OnHomeClicked();
    RunSeconds(0.3);
    EXPECT_FALSE(game->UIMainMenu->gameObject()->activeSelf()) << "the cover closes first";
    RunSeconds(1);
    EXPECT_TRUE(game->UIMainMenu->gameObject()->activeSelf());
    // Going home counts no game; the one added is the replay.
    EXPECT_EQ(profileService->UserPlayedCount(), before + 1);
}

TEST_F(RallyServicesTest, ReplayInRankingFadesToTheMenuAndSearchesANewOpponent) {
    Start(Mode::Ranking);
    // Set after Start, which fills in the targets from the catalogue. One return now completes a
    // set, and two sets bring up the end screen without a third.
    game->ballRounds = {1, 1, 1};
    Park();
    Return();
    Lift();
    ASSERT_TRUE(RunUntil([&] { return game->curRound == 1; }, 10));
    Park();
    Return();
    ASSERT_TRUE(RunUntil([&] { return EndScreenUp(); }, 10));
    const int before = profileService->UserPlayedCount();
    UIRating::IsRated(true);  // no rating prompt between Play and the replay
    game->UIEndGame->OnPlayClicked();
    // The same wait as in the training replay, where the new game was already counted by now.
    RunSeconds(0.3);
    EXPECT_EQ(profileService->UserPlayedCount(), before) << "not before the fade";
    // Back at the menu, the opponent search runs, then the match starts.
    ASSERT_TRUE(RunUntil([&] { return game->isPlayingGame; }, 60));
    EXPECT_EQ(profileService->UserPlayedCount(), before + 1);
    EXPECT_EQ(game->CurGameMode, Mode::Ranking);
    EXPECT_TRUE(game->isPlayingGame);
}

}  // namespace
