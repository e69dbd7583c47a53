// When a game asks for an interstitial: by mode, by the remote placement switches and only once
// the player has played inter_ad_show_level games. Seen through the ad policy's request event.
#include "gameplay/RallyFixture.h"

namespace {

class RallyAdsTest : public RallyFixture {
protected:
    // Plays one game in `mode` to its end (each set lost at its first serve); true when an
    // interstitial was asked for on the way. The house ad, when one shows, is closed.
    bool PlayAndLose(Mode mode) {
        Start(mode);
        if (mode == Mode::Ranking) game->ballRounds = {1, 1, 1};
        AnalyticsRecorder::TakeNew();
        bool asked = false;
        const bool ended = RunUntil(
            [&] {
                for (const auto& e : AnalyticsRecorder::TakeNew()) asked |= e.name == "af_inters_call_show";
                if (HouseAdPanel* ad = HouseAdPanel::Current(); ad && ad->closeAllowed()) ad->Close();
                if (!game->PlayerController->isStart && game->Ball->activeSelf()) Park();
                if (game->isReadyTriggerBall) Lift();
                return EndScreenUp();
            },
            40);
        EXPECT_TRUE(ended) << "the end screen comes whatever the ad does";
        Lift();
        game->UIEndGame->gameObject()->SetActive(false);
        return asked;
    }
};

TEST_F(RallyAdsTest, InterstitialDecisionByModePlacementAndGamesPlayed) {
    struct Case {
        const char* what;
        Mode mode;
        bool trainingEndgame, rankingEndgame, rankingSet2;
        int playedBefore;  // the start makes it one more
        bool asked;
    };
    const Case cases[] = {
        {"training, switch on", Mode::Training, true, false, false, 4, true},
        {"training, switch off", Mode::Training, false, true, true, 4, false},
        {"training, too few games", Mode::Training, true, true, true, 1, false},
        {"training, exactly the level", Mode::Training, true, false, false, 2, true},
        {"ranking, switch on", Mode::Ranking, false, true, false, 4, true},
        {"ranking, switch off", Mode::Ranking, true, false, false, 4, false},
        {"ranking, before set 2 only", Mode::Ranking, false, false, true, 4, false},  // lost 2-0: no set 3
        {"ranking, too few games", Mode::Ranking, true, true, true, 0, false},
        {"tournament, always", Mode::Tournament, false, false, false, 4, true},
        {"tournament, too few games", Mode::Tournament, true, true, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(fmt::format(R"({{"open_ad_on_off": false, "inter_ad_show_level": 3, "inter_ad_capping_time": 0,
            "inter_show_placement": {{"training_endgame": {}, "ranking_endgame": {}, "ranking_set2": {}}}}})",
                         c.trainingEndgame, c.rankingEndgame, c.rankingSet2));
        ASSERT_EQ(Config().inter_ad_show_level, 3);
        profileService->UserPlayedCount(c.playedBefore);
        EXPECT_EQ(PlayAndLose(c.mode), c.asked);
    }
}

TEST_F(RallyAdsTest, BreakBeforeTheThirdSetMayShowAnInterstitial) {
    Boot(R"({"open_ad_on_off": false, "inter_ad_show_level": 1, "inter_ad_capping_time": 0,
             "inter_show_placement": {"ranking_set1": false, "ranking_set2": true}})");
    profileService->UserPlayedCount(3);
    Start(Mode::Ranking);
    game->ballRounds = {1, 1, 1};
    Park();
    Return();  // set 1 won
    Lift();
    ASSERT_TRUE(RunUntil([&] { return game->curRound == 1; }, 10));
    AnalyticsRecorder::TakeNew();
    Park();
    Miss();  // set 2 lost: 1-1, a third set follows
    Lift();
    bool asked = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& e : AnalyticsRecorder::TakeNew()) asked |= e.name == "af_inters_call_show";
            if (HouseAdPanel* ad = HouseAdPanel::Current(); ad && ad->closeAllowed()) ad->Close();
            return game->curRound == 2 && game->Ball->activeSelf();
        },
        20));
    EXPECT_TRUE(asked);
    Park();
    EXPECT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; }, 2)) << "the third set is played";
}

}  // namespace
