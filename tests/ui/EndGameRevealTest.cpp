/*
 * Plays the end screen's reveal on a simulated clock and checks what the player sees against what
 * the profile stores: balls feeding the progress bar, ranking points and stars, the x2 video, the
 * reward offer, and the ways out through Home and Play. A test lays out the ladder and any ranking
 * first, because showing the result starts the reveal from that stored state. It then steps frames
 * until the reveal ends, and only after that presses buttons. Callbacks to the owner of the screen
 * are counted in the fixture's replays and homes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EndGameFixture.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Tweens.h"

namespace {

class EndGameReveal : public EndGameFixture {};

TEST_F(EndGameReveal, FortyReturnsFlyFifteenBallsWithShrinkingGapsThenTheBarJumps) {
    StartMap(0, 10);
    Show(Mode::Training, 40);
    EXPECT_EQ(Shown(endGame->ProgressionText), "10/100");
    EXPECT_TRUE(Active(endGame->X2Button));

    // Frame by frame: when each ball appears, and what the bar says once balls start landing.
    std::vector<double> spawns;
    // Holds only changes of the text, so a bar that skips a number or goes back shows up as a
    // wrong sequence.
    std::vector<std::string> counts;
    // Slot and generation together name one ball, so a later ball that takes over a freed slot
    // still counts as new.
    std::set<std::pair<uint32_t, uint32_t>> seen;
    double t = 0;
    bool locked = true;
    // The test for no spawns keeps the loop going through the opening, when the reveal has not
    // begun yet. The cap of 480 frames ends it if no ball ever comes.
    for (int frame = 0; frame < 60 * 8 && (endGame->isRevealing() || spawns.empty()); ++frame) {
        RunFrames(1);
        t += kFrame;
        for (GameObject* ball : FlyingBalls())
            if (seen.insert({ball->slot(), ball->generation()}).second) spawns.push_back(t);
        if (counts.empty() || counts.back() != Shown(endGame->ProgressionText))
            counts.push_back(Shown(endGame->ProgressionText));
        // Once false it stays false, so a single frame with one usable button during the reveal
        // fails the test.
        locked = locked && (!endGame->isRevealing() || (!Interactable(endGame->PlayButton) &&
                                                         !Interactable(endGame->HomeButton) &&
                                                         !Interactable(endGame->X2Button)));
    }
    ASSERT_FALSE(endGame->isRevealing());
    EXPECT_TRUE(locked) << "Play, Home and x2 must stay locked while the balls fly";

    ASSERT_EQ(spawns.size(), 15u);
    // The first gap is 0.21 seconds and each later one is 0.95 of the gap before: 0.21, 0.1995,
    // 0.1895, down to about 0.108 for the fourteenth. A spawn is only noticed at the end of a
    // frame, hence the tolerance of one and a half frames.
    double expected = 0.21;
    for (size_t k = 1; k < spawns.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(spawns[k] - spawns[k - 1], expected, 1.5 * kFrame);
        expected *= 0.95;
    }
    EXPECT_LT(spawns.back() - spawns[spawns.size() - 2], spawns[1] - spawns[0]);

    // One step per landed ball, 11 to 25, then the whole 40 at once.
    std::vector<std::string> want{"10/100"};
    for (int k = 11; k <= 25; ++k) want.push_back(std::to_string(k) + "/100");
    // The 10 points held plus all 40 returns. Fifteen balls alone bring the text only to 25, so
    // the last step makes up the other 25.
    want.push_back("50/100");
    EXPECT_EQ(counts, want);
    EXPECT_FLOAT_EQ(endGame->ProgressionSlider->value(), 0.5f);
    EXPECT_EQ(profile->UserData()->UserProgressionData.CurRequire, 50);
    EXPECT_TRUE(FlyingBalls().empty());
    EXPECT_TRUE(Interactable(endGame->PlayButton));
    EXPECT_TRUE(Interactable(endGame->HomeButton));
    EXPECT_TRUE(Interactable(endGame->X2Button));
    EXPECT_TRUE(endGame->sqX2Button.IsActive()) << "x2 keeps pulsing";
}

TEST_F(EndGameReveal, NoReturnsMeansNoX2NoBallsAndTheButtonsFreeAfterHalfASecond) {
    StartMap(0, 10);
    Show(Mode::Training, 0);
    EXPECT_FALSE(Active(endGame->X2Button));
    RunSeconds(0.25 + 0.45);  // opening, then most of the wait
    EXPECT_TRUE(endGame->isRevealing());
    // The end is due at 0.75 seconds, the 0.25 of opening plus half a second. The checks sit on
    // both sides of it, at 0.70 and 0.80.
    RunSeconds(0.1);
    EXPECT_FALSE(endGame->isRevealing());
    EXPECT_TRUE(Interactable(endGame->PlayButton));
    EXPECT_EQ(Shown(endGame->ProgressionText), "10/100");
    EXPECT_EQ(profile->UserData()->UserProgressionData.CurRequire, 10);
}

TEST_F(EndGameReveal, TapsDuringARevealNeverStartAnother) {
    StartMap(0, 10);
    UICheat::IsEnableAds(false);  // a rewarded request would succeed at once
    Show(Mode::Training, 6);
    // Past the opening of a quarter second, with balls still to come.
    RunSeconds(0.5);
    ASSERT_TRUE(endGame->isRevealing());
    for (const Ref<Button>& b : {endGame->X2Button, endGame->PlayButton, endGame->HomeButton}) Tap(b);
    endGame->OnX2Clicked();  // the x2 handler itself refuses while a reveal runs
    RunReveal();
    // Time for a wrongly started second reveal or a closing panel to show itself.
    RunSeconds(1);
    // 10 held plus 6 returns; a second run would have made it 22.
    EXPECT_EQ(profile->UserData()->UserProgressionData.CurRequire, 16) << "the score went in once";
    EXPECT_TRUE(endGame->gameObject()->activeSelf());
    EXPECT_EQ(replays + homes, 0);
    EXPECT_TRUE(Active(endGame->X2Button));
}

// A ranking match settled: the points line, the stars after it, and which lines pulse.
struct RankingCase {
    const char* name;
    // Stored values before the match. The rank here is the number of points, while the place on
    // the board appears only in rankText.
    int rank, star;
    const char* opponent;  // o1..o5 carry 1..5 stars
    bool won;
    // The line keeps the points from before the match and adds the change in colour, so a win from
    // 25 reads 25 and +10, not 35.
    const char* pointText;
    const char* rankText;
    int starsAfter;
    bool rankPulses, pointPulses;
};

class EndGameRanking : public EndGameFixture, public ::testing::WithParamInterface<RankingCase> {};

// Frame of the first moment a transform is visibly above its rest scale, or -1.
// A star's pop starts from nothing instead: its first frame is the one it appears shrunk.
struct PulseWatch {
    // Both Look methods must be called once per frame, with rising frame numbers, for the first
    // frame to mean anything.
    Transform* t;
    int firstFrame = -1;
    float peak = 0;
    void Look(int frame) {
        // The margin of 0.01 keeps rounding around the rest scale of 1 from counting as a pulse.
        if (t->localScale.x > 1.01f && firstFrame < 0) firstFrame = frame;
        peak = std::max(peak, t->localScale.x);
    }
    void LookPop(int frame) {
        // The star must be active, for a hidden one may hold any scale. A star shown at full size
        // from the start never drops under 0.5 and so keeps -1.
        if (t->gameObject()->activeSelf() && t->localScale.x < 0.5f && firstFrame < 0) firstFrame = frame;
        peak = std::max(peak, t->localScale.x);
    }
};

TEST_P(EndGameRanking, SettlesShowsAndPulses) {
    const RankingCase& c = GetParam();
    // Twelve returns stay far below the 100 of the first step, so no offer opens in the middle of
    // the ranking reveal.
    StartMap(0, 0);
    SetRanking(c.rank, c.star);
    Show(Mode::Ranking, 12, c.won, c.opponent);

    PulseWatch rank{endGame->RankText->transform()}, point{endGame->PointText->transform()};
    std::vector<PulseWatch> stars;
    for (auto& s : endGame->StarList) stars.push_back({s.Get()});
    // The first 30 frames run regardless, since the reveal starts only after the opening. Twelve
    // seconds is the limit.
    for (int frame = 0; frame < 60 * 12 && (frame < 30 || endGame->isRevealing()); ++frame) {
        RunFrames(1);
        rank.Look(frame);
        point.Look(frame);
        for (auto& s : stars) s.LookPop(frame);
    }
    ASSERT_FALSE(endGame->isRevealing());

    EXPECT_EQ(Shown(endGame->PointText), c.pointText);
    EXPECT_EQ(Shown(endGame->RankText), c.rankText);
    EXPECT_EQ(Shown(endGame->BallsPlayedText), "Balls Played: 12");
    const auto& r = profile->UserData()->UserRankingData;
    EXPECT_EQ(r.CurStar, c.starsAfter);
    EXPECT_EQ(c.won ? r.Win : r.Lose, 1);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(endGame->StarList[j]->gameObject()->activeSelf(), j < c.starsAfter) << j;

    EXPECT_EQ(rank.firstFrame >= 0, c.rankPulses);
    EXPECT_EQ(point.firstFrame >= 0, c.pointPulses);
    if (c.rankPulses && c.pointPulses) {
        // The points follow the place by 60 frames, one second, give or take three.
        EXPECT_NEAR(point.firstFrame - rank.firstFrame, 60, 3);
    }
    // New stars pop one by one after the pulses; lost ones never pop.
    int last = c.pointPulses ? point.firstFrame : (c.rankPulses ? rank.firstFrame : -1);
    // From 2 stars to 3 only index 2 is looked at. After a loss, or with the stored grade of 9,
    // the range is empty.
    for (int j = c.star; j < c.starsAfter; ++j) {
        SCOPED_TRACE(j);
        EXPECT_GT(stars[j].firstFrame, last);
        // With no pulse before it there is nothing to measure the one-second gap from.
        if (last >= 0) {
            EXPECT_NEAR(stars[j].firstFrame - last, 60, 3);
        }
        // The pop must overshoot the rest size by nearly half, not merely grow up to it.
        EXPECT_GT(stars[j].peak, 1.45f);
        last = stars[j].firstFrame;
    }
    // Stars held both before and after stay still. Taking the smaller number also keeps the stored
    // 9 from indexing past the five stars.
    for (int j = 0; j < std::min(c.star, c.starsAfter); ++j) EXPECT_EQ(stars[j].firstFrame, -1) << j;
}

// The changes follow from the player's grade against the opponent's: +10 for beating an equal or
// stronger cat, -5 for losing to an equal, -1 for losing to a stronger one. The stars then follow
// the new total: 25 - 5 = 20 keeps two, 14 - 5 = 9 leaves one, 25 + 10 = 35 gives three.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndGameRanking,
    ::testing::Values(
        // Same stars, lost: -5 in red, nothing pulses, the place cannot improve.
        RankingCase{"LossOfFiveInRed", 25, 2, "o2", false, "Your Point: 25 <color=red>-5</color>", "Rank: 6", 2, false,
                    false},
        // Falling under a threshold drops the star at once.
        RankingCase{"LossBelowAThresholdDropsAStar", 14, 2, "o2", false, "Your Point: 14 <color=red>-5</color>",
                    "Rank: 6", 1, false, false},
        // A win over a 3-star cat: 25 -> 35 passes 34 and 32, a third star.
        RankingCase{"WinAboveTwoRowsPulsesThenANewStar", 25, 2, "o3", true, "Your Point: 25 <color=green>+10</color>",
                    "Rank: 3", 3, true, true},
        // A win that moves no row still pulses the points.
        RankingCase{"WinWithoutAPlace", 0, 1, "o1", true, "Your Point: 0 <color=green>+10</color>", "Rank: 6", 1,
                    false, true},
        // A stored star grade out of range counts as five: an equal match against a five-star cat.
        RankingCase{"AStarOutOfRangeCountsAsFive", 25, 9, "o5", true, "Your Point: 25 <color=green>+10</color>",
                    "Rank: 3", 3, true, true},
        // Losing to a stronger cat costs 1 and keeps the stars.
        RankingCase{"LossToAStrongerCat", 3, 1, "o5", false, "Your Point: 3 <color=red>-1</color>", "Rank: 6", 1,
                    false, false}),
    [](const ::testing::TestParamInfo<RankingCase>& info) { return std::string(info.param.name); });

TEST_F(EndGameReveal, TheX2VideoRunsTheWholeRevealAgain) {
    StartMap(0, 10);
    SetRanking(25, 2);
    UICheat::IsEnableAds(false);  // the video counts as watched at once
    Show(Mode::Ranking, 6, true, "o2");
    RunReveal();
    ASSERT_TRUE(Interactable(endGame->X2Button));
    // 25 plus 10 for beating an equal. That total carries three stars, which changes the odds for
    // the second run.
    EXPECT_EQ(profile->UserData()->UserRankingData.CurRank, 35);

    endGame->OnX2Clicked();
    // No frame is needed before these checks, because with ads off the answer comes within the
    // click itself.
    EXPECT_FALSE(Active(endGame->X2Button));
    EXPECT_FALSE(Interactable(endGame->PlayButton));
    EXPECT_FALSE(CoverShown()) << "the cover comes down with the answer";
    RunReveal();
    const auto& r = profile->UserData()->UserRankingData;
    EXPECT_EQ(r.CurRank, 40) << "35 with three stars beats a two-star cat: +5";
    // The second reveal settles the match again as a win of its own instead of doubling the first
    // reward.
    EXPECT_EQ(r.Win, 2);
    EXPECT_EQ(r.WinLose, 2);
    // The 6 returns are paid twice: 10 + 6 + 6.
    EXPECT_EQ(profile->UserData()->UserProgressionData.CurRequire, 22);
    EXPECT_TRUE(Interactable(endGame->PlayButton));
    EXPECT_FALSE(Active(endGame->X2Button)) << "used up";
}

TEST_F(EndGameReveal, AnUnwatchedVideoLeavesThePanelAsItWas) {
    StartMap(0, 10);
    Show(Mode::Training, 6);
    RunReveal();
    // Set only after the first reveal, so that the video request is the thing that fails.
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    endGame->OnX2Clicked();
    RunSeconds(1);
    EXPECT_FALSE(endGame->isRevealing());
    EXPECT_TRUE(Active(endGame->X2Button));
    EXPECT_TRUE(Interactable(endGame->X2Button));
    EXPECT_TRUE(Interactable(endGame->PlayButton));
    EXPECT_EQ(profile->UserData()->UserProgressionData.CurRequire, 16);
    EXPECT_FALSE(CoverShown());
    EXPECT_FALSE(endGame->isWaitingForVideo()) << "the button can be pressed again";
}

TEST_F(EndGameReveal, WithMotionOffTheRewardDoesNotShakeNorX2Pulse) {
    // Comes before the result is shown, so that the whole reveal runs without motion.
    Motion::Enabled(false);
    StartMap(1, 8);  // a completed step: the reward would shake
    Show(Mode::Training, 5);
    ASSERT_TRUE(Active(endGame->X2Button));
    bool pulsed = false;
    int frames = 0;
    while (!offer->gameObject()->activeSelf() && frames++ < 60 * 10) {
        RunFrames(1);
        // Looks at the sequence and the scale on every frame up to the offer, since either one
        // would give a pulse away.
        pulsed = pulsed || endGame->sqX2Button.IsActive() || endGame->X2Button->transform()->localScale != Vec3::one();
    }
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_FALSE(pulsed) << "x2 pulsed while the balls flew";
    // With motion on, the reward is shaking at this same point, as the next test shows, so its
    // rest here comes from the switch.
    EXPECT_FALSE(Tweens::IsTweening(endGame->RewardGo->gameObject()));
    EXPECT_EQ(endGame->RewardGo->localScale, Vec3::one());
    EXPECT_EQ(Shown(endGame->ProgressionText), "10/10") << "the bar still fills";
}

TEST_F(EndGameReveal, ACompletedStepShakesTheRewardOffersTheItemAndUnlocksRanking) {
    StartMap(1, 8);  // level 2: r1 (video), 8 of 10 points
    // 8 + 5 = 13 passes the 10 that this step asks for.
    Show(Mode::Training, 5);
    int frames = 0;
    while (!offer->gameObject()->activeSelf() && frames++ < 60 * 10) RunFrames(1);
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_TRUE(Logged(LogLevel::Info, "Show offer"));
    EXPECT_EQ(offer->Type, "racket");
    EXPECT_EQ(offer->Id, "r1");
    EXPECT_TRUE(offer->ClaimWithAds);
    EXPECT_FALSE(Active(endGame->X2Button));
    EXPECT_TRUE(Tweens::IsTweening(endGame->RewardGo->gameObject())) << "the reward shakes";
    // The text stops at the requirement even though 13 points came in.
    EXPECT_EQ(Shown(endGame->ProgressionText), "10/10");

    RunFrames(2);  // the reveal finishes without waiting for the offer
    EXPECT_FALSE(endGame->isRevealing());
    EXPECT_TRUE(Interactable(endGame->HomeButton));
    const auto& progress = profile->UserData()->UserProgressionData;
    EXPECT_EQ(progress.CurLevel, 3) << "the map moved on";
    EXPECT_EQ(Shown(endGame->LevelText), "2") << "until the offer closes";

    // Closing the offer is what lets the panel go on: it shows the new level, stops the shake and
    // opens the ranking popup.
    offer->OnCloseClicked();
    RunSeconds(0.3);
    EXPECT_EQ(Shown(endGame->LevelText), "3");
    // The 3 points above the requirement are not carried into the next level.
    EXPECT_EQ(Shown(endGame->ProgressionText), "0/10");
    EXPECT_FALSE(Tweens::IsTweening(endGame->RewardGo->gameObject()));
    EXPECT_EQ(endGame->RewardGo->localScale, Vec3::one());
    EXPECT_TRUE(profile->UserData()->UserFunctionUnlocked.IsRankModeUnlocked);
    ASSERT_TRUE(modeUnlocked->gameObject()->activeSelf());
    EXPECT_TRUE(modeUnlocked->PlayButton->activeSelf());
    EXPECT_FALSE(modeUnlocked->UnlockText->activeSelf());

    modeUnlocked->OnUnlockClicked();
    // Long enough for two closings in turn, first the popup and then the end screen.
    RunSeconds(0.6);
    EXPECT_TRUE(menu->GameModeBoards[1]->activeSelf()) << "the menu opens on the ranking board";
    EXPECT_FALSE(menu->GameModeBoards[0]->activeSelf());
    EXPECT_FALSE(endGame->gameObject()->activeSelf());
    EXPECT_EQ(homes, 1);
}

TEST_F(EndGameReveal, HomeAndPlayCloseThePanelFirst) {
    StartMap(0, 10);
    Show(Mode::Training, 1);
    RunReveal();
    Tap(endGame->HomeButton);
    endGame->OnHomeClicked();  // a second request while closing
    // The panel is still closing at 0.1 seconds, and the callback has to wait for the end of it.
    RunSeconds(0.1);
    EXPECT_EQ(homes, 0);
    RunSeconds(0.2);
    EXPECT_FALSE(endGame->gameObject()->activeSelf());
    EXPECT_EQ(homes, 1);

    // The same panel is shown again, so its earlier closing must leave nothing behind that blocks
    // the buttons.
    Show(Mode::Training, 1);
    RunReveal();
    endGame->OnPlayClicked();
    RunSeconds(0.3);
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(homes, 1);
}

// Play: the rating flow when it is due, else the replay.
struct PlayCase {
    const char* name;
    // Inputs: whether a prompt is due by the number of games played, and the two remote switches.
    bool due, reviewing, offCountry;
    // At most one of these is true in a case; with neither, Play goes directly to the replay.
    bool popupOpens, reviewFlow;
};

class EndGamePlay : public EndGameFixture, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(EndGamePlay, GoesThroughTheRatingFlowWhenDue) {
    const PlayCase& c = GetParam();
    StartMap(0, 10);
    FirebaseConfig remote;
    remote.IsReviewing = c.reviewing;
    remote.show_rate_off_country = c.offCountry;
    remote.level_show_rate = 1;
    boot->SetFirebaseRemoteConfig(remote);
    profile->UserPlayedCount(c.due ? 1 : 0);  // the first prompt comes with the first game
    Show(Mode::Training, 1);
    RunReveal();
    endGame->OnPlayClicked();
    RunSeconds(0.3);
    EXPECT_FALSE(endGame->gameObject()->activeSelf());
    EXPECT_EQ(rating->gameObject()->activeSelf(), c.popupOpens);
    EXPECT_EQ(ReviewManager::launchedCount(), c.reviewFlow ? 1 : 0);
    EXPECT_EQ(UIRating::IsRated(), c.reviewFlow);
    // The country switch is looked at before the schedule, so a due prompt that it holds back does
    // not use up a step.
    EXPECT_EQ(UIRating::CurRateStep(), c.due && !c.offCountry ? 1 : 0) << "the schedule moves only when consulted";
    // The store review does not hold up the replay; only the popup does, until it is closed.
    EXPECT_EQ(replays, c.popupOpens ? 0 : 1);
    if (c.popupOpens) {
        rating->OnCloseClicked();
        RunSeconds(0.3);
        EXPECT_EQ(replays, 1) << "the popup's close goes on to the replay";
    }
}

// The last case turns everything on at once, to show that the country switch wins over both the
// due prompt and the reviewing switch.
INSTANTIATE_TEST_SUITE_P(Cases, EndGamePlay,
                         ::testing::Values(PlayCase{"NotDue", false, false, false, false, false},
                                           PlayCase{"DueShowsThePopup", true, false, false, true, false},
                                           PlayCase{"DueWhileReviewingGoesStraightToTheStore", true, true, false,
                                                    false, true},
                                           PlayCase{"SwitchedOffForTheCountry", true, true, true, false, false}),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

}  // namespace
