/*
 * Drives the unlock ladder against a real profile service and checks three things together: the
 * position stored in the profile, the items marked as passed or unlocked, and the level events
 * sent out. A test gives a small table to the fixture, which builds the config and initialises the
 * map with it, and then adds points. The stored position outlives the map, so a test can set it
 * before the start or relaunch the profile to see how a new map picks it up. Reading the events
 * consumes them, so each check covers only what happened since the last one.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticService.h"
#include "data/ProgressionMapManager.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "profile/ProfileFixture.h"

namespace {
class ProgressionMap : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        AnalyticsRecorder::Clear();
        GameObject::Create("AnalyticService")->AddComponent<AnalyticService>();
        profile = StartService();
        shop = std::make_shared<ShopDataConfig>();
        // Only items of the Progression kind can stand on the ladder. b2 and r2 are of other kinds
        // so that tests can watch them being left out.
        shop->LoadBallDatas("Id,UnlockType\nb1,Progression\nb2,Free\nb3,Progression\n");
        shop->LoadRacketDatas("Id,UnlockType\nr1,Progression\nr2,VideoAds\n");
        shop->LoadOpponentDatas("Id,UnlockType\no1,Progression\no2,Progression\n");
        // Throws away the events of the start-up, so that a test sees only its own.
        AnalyticsRecorder::TakeNew();
    }

    // The shop and the table are assigned before Init, which builds the ladder from them. The
    // profile must be prepared before this call if a test needs a certain stored position.
    ProgressionMapManager* Start(const char* table) {
        auto config = std::make_shared<ProgressionDataConfig>();
        config->Load(table);
        auto* map = GameObject::Create("ProgressionMapManager")->AddComponent<ProgressionMapManager>();
        map->ShopDataConfig = shop;
        map->ProgressionDataConfig = config;
        map->Init();
        return map;
    }

    // Looks the data up through the current profile on each call, so it stays right after a
    // relaunch has replaced that pointer.
    UserProgressionData& Progress() { return profile->UserData()->UserProgressionData; }

    // Level events as the analytics back end saw them, first-day copies left out.
    std::vector<std::string> LevelEvents() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::TakeNew())
            if (e.sink == "analytics" && (e.name.starts_with("start_level_") || e.name.starts_with("pass_level_")))
                out.push_back(e.name);
        return out;
    }

    UserDataService* profile = nullptr;
    std::shared_ptr<ShopDataConfig> shop;
};

using Events = std::vector<std::string>;

// Of seven rows two stay. Dropped are b2 and r2 for their unlock kind, the row without an Id, the
// unknown zz, and o1 for its type.
TEST_F(ProgressionMap, LadderKeepsProgressionItemsWithTableLabels) {
    auto* map = Start("Id,Type,Require,UnlockType\nb1,ball,5,Free\nb2,ball,5,Free\nr1,racket,5,Free\n,ball,5,Free\n"
                      "r2,racket,5,Free\nzz,ball,5,Free\no1,gamemode,5,Free\n");
    const auto& ladder = map->ProgressionData().ListProgressUnlockInOrder;
    ASSERT_EQ(ladder.size(), 2u);
    EXPECT_EQ(ladder[0].Id, "b1");
    EXPECT_EQ(ladder[0].Level, "1");
    EXPECT_EQ(ladder[1].Id, "r1");
    // The label is the row's place in the table, 3, while the level reported below is its place
    // among the rows that were kept, 2.
    EXPECT_EQ(ladder[1].Level, "3");
    EXPECT_EQ(map->GetItemLevelUnlock("racket", "r1"), 2);
    // The type has to match as well as the Id, otherwise the answer is -1.
    EXPECT_EQ(map->GetItemLevelUnlock("ball", "r1"), -1);
    EXPECT_EQ(map->GetTextUnlockLevel("racket", "r1", false), "Unlock at level 2");
    EXPECT_EQ(map->GetTextUnlockLevel("racket", "r1", true), "Unlock at \nlevel 2");
    EXPECT_EQ(map->GetTextUnlockLevel("ball", "b2", false), "Locked");
}

// A "Free" step unlocks its item when passed; a "VideoAds" one leaves it to the offer popup.
class ProgressionMapStep : public ProgressionMap, public ::testing::WithParamInterface<std::string> {};

TEST_P(ProgressionMapStep, PointsPassTheStepAndFinishTheMap) {
    auto* map = Start(("Id,Type,Require,UnlockType\nb1,ball,10," + GetParam() + "\n").c_str());
    EXPECT_EQ(LevelEvents(), Events{"start_level_1"});  // a new player starts level 1
    ASSERT_NE(map->CurrentItemProgression(), nullptr);

    map->UpdateCurrentReqire(6, 10, true);
    EXPECT_EQ(Progress().CurRequire, 6);
    EXPECT_FALSE(map->IsFinish);
    EXPECT_FALSE(profile->IsPassProgression("ball", "b1"));

    // 6 + 6 makes 12, but the stored points stop at the 10 the step requires.
    map->UpdateCurrentReqire(6, 10, true);
    EXPECT_EQ(Progress().CurRequire, 10);
    EXPECT_TRUE(profile->IsPassProgression("ball", "b1"));
    EXPECT_EQ(profile->IsBallUnlocked("b1"), GetParam() == "Free");
    EXPECT_TRUE(map->IsFinish);
    EXPECT_EQ(Progress().CurIndex, 0);  // the last step stays current, reached
    EXPECT_EQ(LevelEvents(), Events{"pass_level_1"});

    // Points after the end change nothing and send no event.
    map->UpdateCurrentReqire(5, 10, true);
    EXPECT_EQ(Progress().CurRequire, 10);
    EXPECT_TRUE(LevelEvents().empty());
}

INSTANTIATE_TEST_SUITE_P(UnlockTypes, ProgressionMapStep, ::testing::Values("Free", "VideoAds"));

TEST_F(ProgressionMap, OwnedItemsAreSkippedAndRecorded) {
    profile->UnlockRacket("r1");  // bought with a video in the shop
    auto* map = Start("Id,Type,Require,UnlockType\nb1,ball,10,Free\nr1,racket,10,Free\no1,opponent,10,Free\n");
    LevelEvents();
    // With false as the last argument the step is only filled: it counts as completed, but the
    // move to the next one waits for Refresh.
    map->UpdateCurrentReqire(10, 10, false);
    EXPECT_TRUE(map->IsProgressionCompleted());
    map->Refresh();
    EXPECT_TRUE(profile->IsPassProgression("racket", "r1"));
    // From step 0 the map goes past r1, which is already owned, to index 2. The points start again
    // at 0 there.
    EXPECT_EQ(Progress().CurIndex, 2);
    EXPECT_EQ(Progress().CurLevel, 3);
    EXPECT_EQ(Progress().CurRequire, 0);
    EXPECT_EQ(map->CurrentItemProgression()->Id, "o1");
    // The skipped level is reported as passed but not as started.
    EXPECT_EQ(LevelEvents(), (Events{"pass_level_1", "pass_level_2", "start_level_3"}));
    EXPECT_FALSE(map->IsFinish);
}

TEST_F(ProgressionMap, StepsBeforeTheStoredPositionCountAsPassed) {
    // Set before the map starts, so indexes 0 to 2 lie behind the player and b3 at index 3 is the
    // current step.
    Progress().CurIndex = 3;
    auto* map = Start("Id,Type,Require,UnlockType\nb1,ball,5,Free\nr1,racket,5,Free\no1,opponent,5,Free\nb3,ball,5,Free\n");
    EXPECT_TRUE(profile->IsPassProgression("ball", "b1"));
    EXPECT_TRUE(profile->IsPassProgression("racket", "r1"));
    EXPECT_TRUE(profile->IsPassProgression("opponent", "o1"));
    EXPECT_FALSE(profile->IsPassProgression("ball", "b3"));
    EXPECT_EQ(map->CurrentItemProgression()->Id, "b3");
}

TEST_F(ProgressionMap, AbsurdStoredPositionsStaySane) {
    const char* table = "Id,Type,Require,UnlockType\nb1,ball,5,Free\nr1,racket,5,Free\n";
    // A negative position counts as the first step.
    Progress().CurIndex = -4;
    auto* map = Start(table);
    ASSERT_NE(map->CurrentItemProgression(), nullptr);
    EXPECT_EQ(map->CurrentItemProgression()->Id, "b1");
    // The first map has to go before a second one is started on the same profile.
    Object::DestroyImmediate(map->gameObject());

    // A position beyond the two steps means a finished map without a current item, and the stored
    // 3 points stay untouched when more are added.
    Progress().CurIndex = 99;
    Progress().CurRequire = 3;
    map = Start(table);
    EXPECT_TRUE(map->IsFinish);
    EXPECT_EQ(map->CurrentItemProgression(), nullptr);
    EXPECT_FALSE(map->IsProgressionCompleted());
    map->UpdateCurrentReqire(5, 5, true);
    EXPECT_EQ(Progress().CurRequire, 3);
}

TEST_F(ProgressionMap, FinishedMapStaysFinishedOnTheNextRun) {
    auto* map = Start("Id,Type,Require,UnlockType\nb1,ball,5,Free\n");
    map->UpdateCurrentReqire(5, 5, true);
    ASSERT_TRUE(map->IsFinish);
    profile->Save(true);
    Object::DestroyImmediate(map->gameObject());
    profile = Relaunch(profile);
    // Drops the events from before and during the relaunch, so the last check sees only those of
    // the second map.
    LevelEvents();
    map = Start("Id,Type,Require,UnlockType\nb1,ball,5,Free\n");
    EXPECT_TRUE(map->IsFinish);
    // The new run reports the finished level as passed once more, and does not start it again.
    EXPECT_EQ(LevelEvents(), Events{"pass_level_1"});
}

// The ladder only announces its levels: each goes out once, through the router in use, and is
// dropped while there is none.
TEST_F(ProgressionMap, EachLevelGoesOutOnceThroughTheRouterInUse) {
    GameObject::Create("AnalyticService")->AddComponent<AnalyticService>();  // a copy, on its way out
    auto* map = Start("Id,Type,Require,UnlockType\nb1,ball,5,Free\nr1,racket,5,Free\no1,opponent,5,Free\n");
    // One event although two services were created, so the copy does not send a second one.
    EXPECT_EQ(LevelEvents(), Events{"start_level_1"});

    // With the service gone, passing the first step sends nothing. The step still counts, and its
    // events are not kept for later: the next service hears only of level 2 passed and level 3
    // started.
    Object::DestroyImmediate(AnalyticService::instance()->gameObject());
    map->UpdateCurrentReqire(5, 5, true);
    EXPECT_TRUE(LevelEvents().empty());

    GameObject::Create("AnalyticService")->AddComponent<AnalyticService>();
    map->UpdateCurrentReqire(5, 5, true);
    EXPECT_EQ(LevelEvents(), (Events{"pass_level_2", "start_level_3"}));
}

// The single row is of the Free kind and is dropped, so the ladder is empty. Such a map counts as
// finished, and an item that is not on it reads "Locked" without a level.
TEST_F(ProgressionMap, EmptyLadder) {
    auto* map = Start("Id,Type,Require,UnlockType\nb2,ball,5,Free\n");
    EXPECT_TRUE(map->IsFinish);
    EXPECT_EQ(map->CurrentItemProgression(), nullptr);
    EXPECT_EQ(map->GetTextUnlockLevel("ball", "b1", false), "Locked");
}
}  // namespace
