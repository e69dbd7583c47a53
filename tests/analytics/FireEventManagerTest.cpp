/*
 * Fires game events through static calls and compares the lines that the sinks record. The calls
 * reach the router through its single instance, and the player profile together with the wall
 * clock decides whether a first-day copy with the prefix d0_ goes out as well. The fixture
 * therefore sets up the router and the profile before a test fires anything. Each test reads the
 * recorder through one helper that turns events into short text and empties it on the way.
 */
#include <gtest/gtest.h>

#include <functional>

#include "analytics/AnalyticService.h"
#include "analytics/FireEventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "profile/UserDataService.h"
#include "profile/WallClock.h"
#include "support/EngineFixture.h"

namespace {

class FireEventManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AnalyticsRecorder::Clear();
        auto* router = GameObject::Create("AnalyticService")->AddComponent<AnalyticService>();
        // Without the ready flag the attribution events would be queued and missing from the
        // expected lines.
        router->IsInitAppFlyerSuccess(true);
        profile = GameObject::Create("UserDataService")->AddComponent<UserDataService>();
        // The profile initialises in a coroutine; the frame that follows lets it run before a test
        // uses the profile.
        profile->StartCoroutine(profile->Init());
        RunFrames(1);
    }

    // Gives "sink:name", followed by a space and the JSON parameters when there are any, as in
    // analytics:playgame {"count":7}.
    static std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::TakeNew()) {
            std::string line = e.sink + ":" + e.name;
            if (!e.params.empty()) line += " " + e.params.dump();
            out.push_back(line);
        }
        return out;
    }

    UserDataService* profile = nullptr;
};

TEST_F(FireEventManagerTest, GameEventsOnAndAfterTheFirstDay) {
    ManualWallClock wall(CivilTime::FromFields(2024, 6, 1, 20, 0, 0));
    // Fixes the first run at 20:00 on 1 June, the moment from which the first day is measured.
    profile->DayUserPlayed();  // the first run is today
    struct Case {
        const char* what;
        std::function<void()> fire;
        std::vector<std::string> firstDay;
        std::vector<std::string> later;
    };
    // The first-day copy comes before the plain event and goes to analytics only, even where the
    // plain event also reaches attribution. The three unlock events have no such copy, so their
    // two lists are equal. A play count travels as a parameter, an opponent's name as part of the
    // event name.
    const std::vector<Case> cases = {
        {"unlock ball", [] { FireEventManager::UnlockBallItem("ball 2-x"); },
         {"analytics:unlock_ball_ball_2_x"}, {"analytics:unlock_ball_ball_2_x"}},
        {"unlock racket now", [] { FireEventManager::UnlockBacketNow("r3"); },
         {"analytics:unlock_backet_now_r3"}, {"analytics:unlock_backet_now_r3"}},
        {"unlock opponent now", [] { FireEventManager::UnlockGamePlayNow("cat_5"); },
         {"analytics:unlock_gameplay_now_cat_5"}, {"analytics:unlock_gameplay_now_cat_5"}},
        {"play count", [] { FireEventManager::PlayGame(7); },
         {R"(analytics:d0_playgame {"count":7})", R"(analytics:playgame {"count":7})"},
         {R"(analytics:playgame {"count":7})"}},
        {"play opponent", [] { FireEventManager::PlayGame(std::string("cat_2")); },
         {"analytics:d0_playgame_cat_2", "analytics:playgame_cat_2"}, {"analytics:playgame_cat_2"}},
        {"time played", [] { FireEventManager::TimePlayed(10); },
         {"analytics:d0_timeplayed_10", "analytics:timeplayed_10"}, {"analytics:timeplayed_10"}},
        {"start level", [] { FireEventManager::StartLevel(4); },
         {"analytics:d0_start_level_4", "analytics:start_level_4", "attribution:start_level_4 {\"test\":\"test\"}"},
         {"analytics:start_level_4", "attribution:start_level_4 {\"test\":\"test\"}"}},
        {"pass level", [] { FireEventManager::PassLevel(3); },
         {"analytics:d0_pass_level_3", "analytics:pass_level_3", "attribution:pass_level_3 {\"test\":\"test\"}"},
         {"analytics:pass_level_3", "attribution:pass_level_3 {\"test\":\"test\"}"}},
    };
    for (const Case& c : cases) {
        c.fire();
        EXPECT_EQ(Sent(), c.firstDay) << c.what;
    }
    // Midnight has passed, but the first day lasts until a whole day after the first run.
    wall.Advance(std::chrono::hours{23});
    FireEventManager::TimePlayed(1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"analytics:d0_timeplayed_1", "analytics:timeplayed_1"}));

    // This makes 25 hours, past the whole day, so the same table is fired again and checked
    // against its second column.
    wall.Advance(std::chrono::hours{2});
    for (const Case& c : cases) {
        c.fire();
        EXPECT_EQ(Sent(), c.later) << c.what;
    }
}

TEST_F(FireEventManagerTest, EventsGoNowhereWithoutTheRouter) {
    // Destroyed at once and not at the end of a frame, so the instance is already gone when the
    // next line fires an event. That call has to return quietly.
    Object::DestroyImmediate(AnalyticService::instance()->gameObject());
    FireEventManager::StartLevel(1);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
