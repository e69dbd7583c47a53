#include <gtest/gtest.h>

#include "boot/BootFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/RatingService.h"
#include "ui/rating/UIRating.h"
#include "ui/rating/UIRatingBuilder.h"

namespace {

class Rating : public BootFixture {
protected:
    // Boots with the remote settings given, then puts the popup on a canvas of the gameplay scene.
    void Booted(const std::string& remote = "{}") {
        // Stored before the boot starts, so that the boot finds these settings. If the boot fails,
        // the ASSERT leaves this helper alone and popup stays null.
        StoredRemoteConfig(remote);
        StartBoot();
        ASSERT_TRUE(RunUntilBooted());
        popup = BuildUIRating(GameObject::Create("Canvas")->AddComponent<Canvas>()->transform());
        RunFrames(1);
    }
    static bool Lit(Button* star) { return star->transform()->Find("active")->gameObject()->activeSelf(); }
    // Counts the events for one star value and, on the way, checks the sink of every rating event.
    // An event without a star reads as -1 and matches no real rating.
    static int RatingEvents(int stars) {
        int n = 0;
        for (const auto& e : AnalyticsRecorder::All())
            if (e.name == "rating") {
                EXPECT_EQ(e.sink, "analytics");
                if (e.params.value("star", -1) == stars) ++n;
            }
        return n;
    }
    UIRating* popup = nullptr;
};

TEST_F(Rating, ScheduleAsksAtTheMilestonesOneStepPerCheck) {
    Booted("{\"level_show_rate\":3}");
    UserDataService* profile = UserDataService::instance();
    struct Check {
        int played, level;
        bool asks;
        int stepAfter;
    };
    // The rows build on each other and must keep their order. With a threshold of 3, two games do
    // not ask and three do, giving step 1; after that the level decides, and here 4, 7 and 9 lead
    // to steps 2, 3 and 4. A repeated row shows that one milestone does not ask twice.
    const Check checks[] = {{2, 1, false, 0}, {3, 1, true, 1}, {3, 3, false, 1}, {3, 4, true, 2},
                            {9, 5, false, 2}, {9, 7, true, 3},  {9, 7, false, 3}, {9, 9, true, 4},
                            {9, 9, false, 4}};
    for (const Check& c : checks) {
        SCOPED_TRACE(testing::Message() << "played " << c.played << ", level " << c.level);
        profile->UserPlayedCount(c.played);
        profile->UserData()->UserProgressionData.CurLevel = c.level;
        // More than a question: a true answer also moves the step on, so it is called once per
        // row.
        EXPECT_EQ(UIRating::IsShowRate(), c.asks);
        EXPECT_EQ(UIRating::CurRateStep(), c.stepAfter);
    }
    // The fourth prompt ends the schedule, kept for the next launch.
    EXPECT_TRUE(UIRating::IsRated());
    EXPECT_EQ(PlayerPrefs::GetInt(UIRating::IS_RATED), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(UIRating::CUR_RATE_STEP), 4);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(Rating, StoredStateIsReadOnce) {
    PlayerPrefs::SetInt(UIRating::CUR_RATE_STEP, 2);
    EXPECT_EQ(UIRating::CurRateStep(), 2);
    PlayerPrefs::SetInt(UIRating::CUR_RATE_STEP, 0);  // behind its back
    // The first read is kept in memory, so a write straight to the store goes unnoticed.
    EXPECT_EQ(UIRating::CurRateStep(), 2);
    PlayerPrefs::SetInt(UIRating::IS_RATED, 2);  // only 1 means rated
    EXPECT_FALSE(UIRating::IsRated());
}

TEST_F(Rating, RateNeedsAStarAndFiveStarsOpenTheReviewFlow) {
    struct Case {
        int star;  // 0-based index tapped
        int reviews;
    };
    Booted();
    for (const Case c : {Case{3, 0}, Case{4, 1}}) {
        SCOPED_TRACE(c.star);
        ReviewManager::Reset();
        // The row before left the player rated, and both rows share one popup.
        UIRating::IsRated(false);
        int closed = 0;
        popup->Show([&] { ++closed; });
        RunFrames(1);
        EXPECT_FALSE(popup->rateButton->IsInteractable());
        popup->StarGroup[static_cast<size_t>(c.star)]->onClick.Invoke();
        EXPECT_TRUE(popup->rateButton->IsInteractable());
        // A tap lights every star up to the one tapped: index 3 lights 0 to 3 and leaves 4 dark.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Lit(popup->StarGroup[static_cast<size_t>(i)].Get()), i <= c.star) << i;
        popup->OnRateClicked();
        RunSeconds(1);
        EXPECT_TRUE(UIRating::IsRated());
        // Indices start at 0 and events at 1, so index 3 is reported as 4. The rows use different
        // stars, so the count is 1 in each without clearing the recorder.
        EXPECT_EQ(RatingEvents(c.star + 1), 1);
        EXPECT_EQ(ReviewManager::launchedCount(), c.reviews);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
}

TEST_F(Rating, ClosingWithoutRatingKeepsTheScheduleOpen) {
    Booted();
    popup->Show({});
    popup->StarGroup[1]->onClick.Invoke();
    popup->OnCloseClicked();
    RunSeconds(0.5);
    EXPECT_FALSE(UIRating::IsRated());
    EXPECT_EQ(RatingEvents(2), 0);
    // Reopened: nothing chosen, every star dark again.
    popup->Show({});
    EXPECT_EQ(popup->curStarValue(), 0);
    EXPECT_FALSE(Lit(popup->StarGroup[0].Get()));
    EXPECT_FALSE(popup->rateButton->IsInteractable());
}

TEST_F(Rating, ReviewFlowStopsQuietlyWhenTheTicketRequestFails) {
    struct Case {
        bool fails;
        int launched;
    };
    Booted();
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.fails);
        ReviewManager::Reset();
        ReviewManager::SetRequestsFail(c.fails);
        RatingService* service = RatingService::instance();
        // True in both rows: a failing request shows up later, while the frames run, and not in
        // this result.
        ASSERT_TRUE(RatingService::StartReview());
        RunSeconds(1);
        EXPECT_EQ(ReviewManager::launchedCount(), c.launched);
        // No ticket is left over in either case, whether the request failed or the review was
        // launched.
        EXPECT_EQ(service->playReviewInfo, nullptr);
    }
}

}  // namespace
