/*
 * Drives the main menu in the booted game scene: ranking search, texts, locked opponents, rating
 * prompt, settings and debug controls. A test stores what the menu should find, calls Launch, acts
 * through the menu's handlers or simulated presses, and then reads the scene objects, the profile
 * and the stored preferences. Profile values are set after Launch, and Reactivate makes the menu
 * show them. Tests that loop over several launches reset the engine themselves, since preferences
 * and static state would otherwise carry over from one case to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MainMenuFixture.h"
#include "platform/engine/ObjectPath.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/sdk/haptics/Haptics.h"
#include "ui/common/BackKey.h"

namespace {

using MainMenuTest = MainMenuFixture;

// Eight opponents over every star level; the only 2-star one (the level a 2-star player
// searches) is the fourth.
const char* kEightOpponents =
    "Id,Name,UnlockType,Stars,Ranks,NumberOfBallsInR1,NumberOfBallsInR2,NumberOfBallsInR3\n"
    "mochi,A,Free,1,1:5,3:3,3:3,3:3\nbiscuit,B,Free,1,1:5,3:3,3:3,3:3\noreo,C,Free,3,6:9,3:3,3:3,3:3\npepper,D,Free,2,6:9,3:3,3:3,3:3\n"
    "ziggy,E,Free,3,10:20,3:3,3:3,3:3\ncleo,F,Free,3,10:20,3:3,3:3,3:3\ntiger,G,Free,4,30:40,3:3,3:3,3:3\nshadow,H,Free,5,50:60,3:3,3:3,3:3\n";

// A streak of two moves the level by one star and a single win or loss leaves it alone. The result
// stays within 1 to 5, so five stars with two wins remain 5 and one star with two losses remains
// 1.
TEST_F(MainMenuTest, TargetStarMovesWithStreaksWithinTheScale) {
    struct Case {
        int star, winLose, target;
    };
    for (const Case c : {Case{5, 2, 5}, Case{1, -2, 1}, Case{3, 2, 4}, Case{3, -2, 2}, Case{3, 1, 3}, Case{3, -1, 3}})
        EXPECT_EQ(MainMenu::TargetStar(c.star, c.winLose), c.target) << c.star << " " << c.winLose;
}

TEST_F(MainMenuTest, SearchStepsWithShrinkingThenGrowingWaitsAndStartsTheMatch) {
    MainMenu::GameModeCache(1);
    Launch("{}", kEightOpponents);
    // With no streak the search looks for level 2, which in this catalogue is only pepper, at
    // index 3.
    Ranking().CurStar = 2;
    PlayerShowScroller* carousel = menu->PlayerShow.Get();
    ASSERT_EQ(carousel->dataList().size(), 8u);

    // Real time of every selection change, until the game starts; the first comes with the tap.
    std::vector<double> changes;
    int last = carousel->SelectedIndex();
    // Taken before the tap, because the tap itself already moves the selection once. That first
    // change is seen at i == 0 and gets this time.
    const double searchStart = clock->Now();
    menu->OnPlayRankingClicked();
    EXPECT_TRUE(menu->IsRankingFinding());
    EXPECT_FALSE(Active(menu->RankingPlayButton));
    EXPECT_TRUE(Active(menu->FindOpponentGo));
    bool blinked = false;
    // Gives up after 3600 frames, one minute, so a search that never ends fails the test and does
    // not hang it. The selection is compared before each frame runs, so a change is noted with the
    // time of the frame that made it.
    for (int i = 0; i < 60 * 60 && Starts() == 0; ++i) {
        if (carousel->SelectedIndex() != last) {
            last = carousel->SelectedIndex();
            changes.push_back(i == 0 ? searchStart : clock->Now());
        }
        RunFrames(1);
        // Comes about half a second into the search. Had it started a second search, the number of
        // steps and their waits below would no longer fit.
        if (i == 30) menu->OnPlayRankingClicked();  // a tap during the search changes nothing
        for (auto& item : carousel->dataList())
            if (item.Child && item.Child->isBlinking()) blinked = true;
    }
    ASSERT_EQ(Starts(), 1);
    // 17 fast steps and 9 slow ones land on the third cell; one more step reaches the fourth,
    // and the first check there stops the search.
    ASSERT_EQ(changes.size(), 27u);
    // The next wait in the growing row would be 0.59 * 1.3 = 0.77 s and is capped at 0.6 s; the
    // blink adds 3 s. Two frames of slack cover the rounding of both.
    EXPECT_NEAR(clock->Now() - changes.back(), 0.6 + 3, 2.0 / 60) << "a last wait, then the blink";
    // Each wait is the time from one selection to the next (whole frames: up to one frame more).
    std::vector<double> waits;
    for (size_t i = 1; i < changes.size(); ++i) waits.push_back(changes[i] - changes[i - 1]);
    // Fast waits shrink by a tenth each: 0.3, 0.27, 0.243 and so on, down to about 0.056 s for the
    // 17th. A step can only happen on a frame, so a measured wait may be up to one frame longer
    // than planned, never shorter. The check centres on half a frame more and allows half a frame
    // either way.
    double wait = 0.3;
    for (int k = 0; k < 17; ++k, wait *= 0.9) EXPECT_NEAR(waits[static_cast<size_t>(k)], wait + 0.5 / 60, 0.5 / 60 + 1e-9) << "fast " << k;
    // The loop multiplied once more after its last check, leaving 0.050. Dividing brings back
    // 0.056, the last wait really used, from which the slow steps grow.
    wait /= 0.9;
    for (int k = 17; k < 27 - 1; ++k) {
        // Nine slow waits run from about 0.072 to 0.59 s, so the cap of 0.6 is first reached by
        // the wait after the last step.
        wait = std::min(wait * 1.3, 0.6);
        EXPECT_NEAR(waits[static_cast<size_t>(k)], wait + 0.5 / 60, 0.5 / 60 + 1e-9) << "slow " << k;
        // Each wait must be longer than the one before, less one frame, since rounding to frames
        // can hide a small increase.
        EXPECT_GT(waits[static_cast<size_t>(k)], waits[static_cast<size_t>(k) - 1] - 1.0 / 60) << "slow " << k;
    }
    EXPECT_TRUE(blinked);

    EXPECT_EQ(Profile()->GameSelected, "pepper");
    EXPECT_EQ(carousel->SelectedIndex(), 3);
    EXPECT_EQ(Game()->CurGameMode, GamePlayManager::GameMode::Ranking);
    EXPECT_FALSE(menu->IsRankingFinding());
    EXPECT_FALSE(menu->gameObject()->activeSelf()) << "the match is on";
    // The menu is hidden now, so the button's own flag is checked: it must already be back for the
    // next time the menu is shown.
    EXPECT_TRUE(menu->RankingPlayButton->gameObject()->activeSelf());
    EXPECT_FALSE(menu->FindOpponentGo->activeSelf());
    EXPECT_TRUE(Logged(LogLevel::Error, "IRankingStart:: randomIndex: "));
}

// When the wanted level has no opponent, the search takes the closest level that has one. Level 2
// lies between 1 and 3 at equal distance and the lower one wins; level 5 falls to 3; level 1 rises
// to 5 when nothing else exists.
TEST_F(MainMenuTest, SearchWithoutAnOpponentAtTheLevelTakesTheNearestOneLowerFirst) {
    struct Case {
        const char* name;
        const char* csv;
        int star;
        int pickedStar;
    };
    const char* twoLevels = "Id,Name,UnlockType,Stars,Ranks,NumberOfBallsInR1,NumberOfBallsInR2,NumberOfBallsInR3\nmochi,A,Free,1,1:2,3:3,3:3,3:3\noreo,B,Free,3,3:4,3:3,3:3,3:3\n";
    for (const Case c : {Case{"gap at 2", twoLevels, 2, 1}, Case{"nothing at 4 or 5", twoLevels, 5, 3},
                         Case{"only the top", "Id,Name,UnlockType,Stars,Ranks,NumberOfBallsInR1,NumberOfBallsInR2,NumberOfBallsInR3\nmaestro,Z,Free,5,9:9,3:3,3:3,3:3\n", 1, 5}}) {
        SCOPED_TRACE(c.name);
        // Every case boots from scratch. Clearing the preferences keeps the last profile out, and
        // clearing the log makes sure the warning expected at the end comes from this case.
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Debug::ClearCaptured();
        Launch("{}", c.csv);
        Ranking().CurStar = c.star;
        // No streak, so the level searched is the star count of the case.
        Ranking().WinLose = 0;
        menu->OnPlayRankingClicked();
        for (int i = 0; i < 60 * 60 && Starts() == 0; ++i) RunFrames(1);
        ASSERT_EQ(Starts(), 1);
        // The profile holds only the id of the opponent found, so its stars are looked up in the
        // catalogue.
        const ShopOpponentData* row = GameConfigManager::instance()->ShopData->GetOpponentBuyId(Profile()->GameSelected);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Stars, c.pickedStar);
        EXPECT_TRUE(Logged(LogLevel::Warning, "no ranking opponent at"));
    }
}

TEST_F(MainMenuTest, WinRateAndPositionTexts) {
    Launch();
    struct Case {
        int win, lose, rank;
        const char* rate;
        bool top;  // placed first
    };
    // The rate is cut to a whole number, not rounded: 2 of 3 gives 66, not 67. With no games
    // played it must be 0%, without a division by zero. The 100000 points lie above all opponents
    // and give place 1.
    for (const Case c : {Case{0, 0, 0, "Win rate: 0%", false}, Case{1, 2, 0, "Win rate: 33%", false},
                         Case{2, 1, 100000, "Win rate: 66%", true}, Case{7, 0, 100000, "Win rate: 100%", true}}) {
        SCOPED_TRACE(c.rate);
        Ranking().Win = c.win;
        Ranking().Lose = c.lose;
        Ranking().CurRank = c.rank;
        // The texts are filled in when the menu is shown, so each case hides it and shows it again
        // after changing the profile.
        Reactivate();
        EXPECT_EQ(menu->WinRateText->text, c.rate);
        EXPECT_EQ(menu->MyPointText->text, "My Point: " + std::to_string(c.rank));
        const size_t entries = GameConfigManager::instance()->ShopData->GetLeaderboard()->size();
        // No entry below 0 points: after everyone, in white.
        EXPECT_EQ(menu->MyRankText->text, c.top ? "1" : std::to_string(entries + 1));
        EXPECT_EQ(menu->MyRankText->color, c.top ? UILeaderboard::kTopThreeColor : Color::white());
    }
    Ranking().CurStar = 3;
    Reactivate();
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(menu->MyStarList[k]->activeSelf(), k < 3) << k;
}

TEST_F(MainMenuTest, HiddenTargetOpensTheDebugPanelAfterFiveQuickTaps) {
    struct Case {
        const char* name;
        std::vector<double> gaps;  // real seconds before each tap after the first
        bool opens;
    };
    // The first tap comes before the listed gaps, so four gaps make five taps. A gap of 2 s still
    // counts as quick and one of 2.5 s starts the count over. In the last case the tap after the 3
    // s pause is counted as the first, and the four that follow complete the five.
    for (const Case& c : {Case{"four taps, a pause, one tap", {0.3, 0.3, 0.3, 2.5}, false},
                          Case{"five taps two seconds apart", {2, 2, 2, 2}, true},
                          Case{"a pause, then five quick taps", {3, 0.2, 0.2, 0.2, 0.2}, true}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Launch();
        menu->OnCheatClicked();
        for (double gap : c.gaps) {
            // Moves only the real clock and runs no frame, so the count has to go by real time.
            AdvanceRealTime(gap);
            menu->OnCheatClicked();
        }
        EXPECT_EQ(menu->UICheat->gameObject()->activeSelf(), c.opens);
    }
}

TEST_F(MainMenuTest, LockedOpponentShowsItsUnlockLevelAndTheVideoButton) {
    Launch();
    SnapStrip* strip = menu->SimpleSroll.Get();
    ASSERT_GE(strip->NumberOfPanels(), 2);
    EXPECT_TRUE(Active(menu->PlayButton));  // the first opponent is free
    EXPECT_FALSE(Active(menu->PlayWithAdsButton));
    // Panels are named after their opponent's id, which lets the selection be compared with the
    // panel name here and below.
    EXPECT_EQ(Profile()->GameSelected, strip->Panel(0)->name);

    strip->GoToNextPanel();
    // The selection follows once the strip has come to rest on the next panel.
    RunSeconds(1);
    ASSERT_EQ(menu->IndexSelected(), 1);
    const std::string id = strip->Panel(1)->name;
    EXPECT_EQ(Profile()->GameSelected, id) << "a locked opponent is still the selection";
    EXPECT_FALSE(Active(menu->PlayButton));
    EXPECT_TRUE(Active(menu->PlayWithAdsButton));
    ASSERT_TRUE(Active(menu->UnlockText));
    // Finding the text at position 0 means it begins with these words. The level itself is left
    // open, as it depends on the shipped catalogue.
    EXPECT_EQ(menu->UnlockText->text.rfind("Unlock at level ", 0), 0u) << menu->UnlockText->text;
    EXPECT_TRUE(strip->previousButton->IsInteractable());

    // Played by video: the ad-loading cover, the video watched, the opponent kept and the game on.
    menu->OnPlayWithAdsClicked();
    // The cover must be up straight after the click, before a frame has run.
    EXPECT_TRUE(service->AdsLoadingGo->activeSelf());
    // The ad panel has to be on screen at frame 480, 8 s after the click, because it is closed on
    // that frame alone. The match must then start before the 20 s limit.
    for (int i = 0; i < 20 * 60 && Starts() == 0; ++i) {
        RunFrames(1);
        if (auto* panel = HouseAdPanel::Current(); panel && i == 8 * 60) panel->Close();  // watched to the end
    }
    ASSERT_EQ(Starts(), 1);
    EXPECT_FALSE(service->AdsLoadingGo->activeSelf());
    EXPECT_TRUE(UserDataService::instance()->IsOpponentUnlocked(id));
    EXPECT_TRUE(UserDataService::instance()->IsPassProgression("opponent", id));
    // Nothing here asks for a save, so finding the id in the stored text shows that the unlock
    // wrote the profile by itself.
    EXPECT_NE(PlayerPrefs::GetString(UserDataService::USER_DATA_PREF).find(id), std::string::npos) << "saved at once";
}

TEST_F(MainMenuTest, WhileTheSearchRunsNoOtherControlAnswers) {
    MainMenu::GameModeCache(1);
    Launch("{}", kEightOpponents);
    // Opens the ranking mode, so that during the search the ranking button is not held back merely
    // by the lock.
    Profile()->UserFunctionUnlocked.IsRankModeUnlocked = true;
    Ranking().CurStar = 2;
    Press(menu->RankingPlayButton.Get());
    ASSERT_TRUE(menu->IsRankingFinding());

    // Every other control of the home screen, tapped as a player would, and called directly.
    auto find = [](const char* name) {
        std::string error;
        return FindActiveObjectByName(name, &error);
    };
    // Press sends the touch to the middle of the control whatever covers it, and asserts that the
    // object was found, so a renamed control cannot slip through as one that did not answer.
    for (const char* name : {"BallButton", "BacketButton", "LeaderboardButton", "PracticeButton", "RankingButton",
                             "SettingToogle", "PlayerShow"})
        Press(find(name));
    // As many taps as would open the debug panel at any other time.
    for (int i = 0; i < MainMenu::kCheatTaps; ++i) Press(find("CheatButton"));
    // Direct calls go past anything that covers the screen, so the handlers themselves must turn
    // the request down while a search runs.
    menu->OnBallClicked();
    menu->OnLeaderboardClicked();
    menu->OnPracticeClicked();
    menu->OnCheatClicked();
    EXPECT_FALSE(menu->Shop->gameObject()->activeSelf());
    EXPECT_FALSE(menu->UILeaderboard->gameObject()->activeSelf());
    EXPECT_FALSE(menu->UICheat->gameObject()->activeSelf());
    EXPECT_FALSE(menu->SettingPanel->activeSelf());
    // The switch must not have flipped either, or it would be on while its panel is closed.
    EXPECT_FALSE(menu->SettingToogle->isOn());
    EXPECT_TRUE(Active(menu->GameModeBoards[1]));
    EXPECT_EQ(MainMenu::GameModeCache(), 1);

    for (int i = 0; i < 60 * 60 && Starts() == 0; ++i) RunFrames(1);
    ASSERT_EQ(Starts(), 1);
    EXPECT_EQ(Profile()->GameSelected, "pepper") << "the search found its own opponent";
    EXPECT_EQ(Game()->CurGameMode, GamePlayManager::GameMode::Ranking);
    // Still closed after the search: the taps were dropped, not kept for later.
    EXPECT_FALSE(menu->Shop->gameObject()->activeSelf());
    EXPECT_FALSE(menu->UILeaderboard->gameObject()->activeSelf());
    EXPECT_FALSE(menu->SearchShield->activeSelf());

    // With the search over, the controls answer again.
    menu->OnBallClicked();
    EXPECT_TRUE(menu->Shop->gameObject()->activeSelf());
}

TEST_F(MainMenuTest, RankingBoardNeedsTheModeAndIsRememberedForTheNextLaunch) {
    Launch();
    // Without the unlock the click opens the popup, and both the board shown and the stored mode
    // stay at 0.
    menu->OnRankingClicked();
    EXPECT_TRUE(menu->UIGameModeUnlocked->gameObject()->activeSelf()) << "locked: the popup says how to open it";
    EXPECT_TRUE(Active(menu->GameModeBoards[0]));
    EXPECT_EQ(MainMenu::GameModeCache(), 0);

    Profile()->UserFunctionUnlocked.IsRankModeUnlocked = true;
    menu->OnRankingClicked();
    EXPECT_FALSE(Active(menu->GameModeBoards[0]));
    EXPECT_TRUE(Active(menu->GameModeBoards[1]));
    EXPECT_EQ(PlayerPrefs::GetInt(MainMenu::GAME_MODE_CACHE), 1);
    // The mode is written out at once, so it survives even when the game ends right after the
    // click.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());

    // The attention effect goes with the first ranking play, for good.
    EXPECT_TRUE(Active(menu->RankingButtonEffectGo));
    menu->OnPlayRankingClicked();
    EXPECT_FALSE(Active(menu->RankingButtonEffectGo));
    // Written before the reset, so that what the ranking play changed in the profile reaches the
    // second launch.
    UserDataService::instance()->Save(true);

    Engine::Reset();
    // Drops only what the menu remembers in memory. The preferences are kept, unlike in the other
    // tests that launch more than once, so board 1 can come back only from the stored value.
    MainMenu::ForgetStoredState();
    Launch();
    EXPECT_TRUE(Active(menu->GameModeBoards[1]));
    EXPECT_FALSE(Active(menu->RankingButtonEffectGo));
    menu->OnPracticeClicked();
    EXPECT_TRUE(Active(menu->GameModeBoards[0]));
    EXPECT_EQ(MainMenu::GameModeCache(), 0);
}

TEST_F(MainMenuTest, RatingPromptOnActivationFollowsTheRemoteSwitches) {
    struct Case {
        const char* name;
        const char* remote;
        bool popup;
        int reviews;
        int stepAfter;
    };
    // A level_show_rate of 0 makes the prompt due on this first activation. Normally the popup
    // opens and the step moves to 1. With IsReviewing the system review is launched in its place,
    // and the step moves as well. With show_rate_off_country nothing is shown and the step stays
    // 0, so the prompt is not used up.
    for (const Case c : {Case{"prompt", "{\"level_show_rate\":0}", true, 0, 1},
                         Case{"under review", "{\"level_show_rate\":0,\"IsReviewing\":true}", false, 1, 1},
                         Case{"switched off", "{\"level_show_rate\":0,\"show_rate_off_country\":true}", false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        // The rating state and the review counter are reset apart from the engine and the
        // preferences, or a review from one case would be counted in the next.
        UIRating::ForgetStoredState();
        ReviewManager::Reset();
        Launch(c.remote);
        RunSeconds(1);
        EXPECT_EQ(menu->UIRating->gameObject()->activeSelf(), c.popup);
        EXPECT_EQ(ReviewManager::launchedCount(), c.reviews);
        EXPECT_EQ(UIRating::CurRateStep(), c.stepAfter);
        // Only a launched review counts as rated; showing the popup alone does not.
        EXPECT_EQ(UIRating::IsRated(), c.reviews > 0);
    }
}

TEST_F(MainMenuTest, SettingsSwitchesStoreAndCloseThePanel) {
    // Set before Launch, so the switch has a stored value other than that of the sound switch to
    // show.
    AudioController::EnableHaptic(false);
    Launch();
    EXPECT_FALSE(menu->HapticToggle->isOn()) << "shows the stored value";
    EXPECT_TRUE(menu->SoundFXToggle->isOn());
    EXPECT_FALSE(Active(menu->SettingPanel));

    menu->SettingToogle->SetIsOn(true);
    EXPECT_TRUE(Active(menu->SettingPanel));
    // One switch governs both effects and music. Using it also closes the panel and turns the
    // settings toggle off, so the next tap on the toggle opens the panel again.
    menu->SoundFXToggle->SetIsOn(false);
    EXPECT_FALSE(AudioController::EnableSoundFx());
    EXPECT_FALSE(AudioController::EnableMusic());
    EXPECT_FALSE(menu->SettingToogle->isOn());
    EXPECT_FALSE(Active(menu->SettingPanel));

    menu->SettingToogle->SetIsOn(true);
    // The back key reports true when it closed something. The second call must report false, so
    // that the key is free for its other use.
    EXPECT_TRUE(BackKey::CloseTopPopup()) << "the back key left the drop-down open";
    EXPECT_FALSE(Active(menu->SettingPanel));
    EXPECT_FALSE(BackKey::CloseTopPopup()) << "nothing was left to close";

    menu->SettingToogle->SetIsOn(true);
    // Clears earlier vibrations, so the first call recorded below comes from switching haptics on,
    // which answers at once with a medium impact.
    Haptics::ClearCalls();
    menu->HapticToggle->SetIsOn(true);
    EXPECT_TRUE(AudioController::EnableHaptic());
    ASSERT_FALSE(Haptics::calls().empty());
    EXPECT_EQ(Haptics::calls().front().type, HapticType::MediumImpact);
    EXPECT_FALSE(Active(menu->SettingPanel));
}

TEST_F(MainMenuTest, ReloadButtonFollowsTheDebugSwitchAndCoversTheScreenWhileLoading) {
    UICheat::IsEnableDebug(false);
    Launch();
    EXPECT_FALSE(Active(menu->ReloadConfigButton));
    UICheat::IsEnableDebug(true);
    // The button's visibility is decided when the menu is shown, so the changed switch takes
    // effect only after hiding and showing it.
    Reactivate();
    ASSERT_TRUE(Active(menu->ReloadConfigButton));
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);  // the download fails fast
    menu->ReloadConfigButton->onClick.Invoke();
    // The cover appears within the click itself and must go away again although the download
    // fails, or the menu would stay blocked.
    EXPECT_TRUE(service->AdsLoadingGo->activeSelf());
    RunSeconds(1);
    EXPECT_FALSE(service->AdsLoadingGo->activeSelf());
}

}  // namespace
