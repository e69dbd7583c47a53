/*
 * Stands the three popups up on one canvas with the services around them, for tests that derive
 * from the fixture and drive the panels by finger or by call. SetUp goes from the base profile
 * through the bus, analytics and catalogue to the profile service, then the boot, ad and rating
 * services, and builds the popups last, when all of these exist. The pointers it fills are what
 * the tests work with.
 */
#pragma once
// The services the end-of-game panels read (profile, catalogue, ranking rules, bus, analytics,
// ad policy, boot service with its cover, review stand-in), a small catalogue with a fixed
// leaderboard, and the popups from their builders.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "analytics/AnalyticService.h"
#include "boot/GameService.h"
#include "core/MessageBus.h"
#include "data/GameConfigManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "platform/sdk/review/ReviewManager.h"
#include "platform/ui/Canvas.h"
#include "profile/ProfileFixture.h"
#include "services/RatingService.h"
#include "ui/cheat/UICheat.h"
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/gamemodeunlocked/UIGameModeUnlockedBuilder.h"
#include "ui/offer/UIOffer.h"
#include "ui/offer/UIOfferBuilder.h"
#include "ui/rating/UIRating.h"
#include "ui/rating/UIRatingBuilder.h"

// A derived fixture with its own SetUp has to call this one first, since the pointers below are
// null until then.
class OfferFixture : public ProfileFixture {
protected:
    // Opponents' points are fixed, so the leaderboard reads 60, 40, 34, 32, 20 every time.
    static constexpr const char* kOpponents =
        "Id,Name,UnlockType,Stars,Ranks\n"
        "o1,Mochi,Free,1,60:60\n"
        "o2,Biscuit,Free,2,40:40\n"
        "o3,Pepper,Free,3,34:34\n"
        "o4,Nacho,Progression,4,32:32\n"
        "o5,Luna,Progression,5,20:20\n";

    void SetUp() override {
        ProfileFixture::SetUp();
        // Forces a connected state, so results do not depend on the network of the machine. The
        // override is static and stays until TearDown lifts it.
        Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        AnalyticsRecorder::Clear();
        GameObject::Create("MessageBus")->AddComponent<MessageBus>()->Initialize();
        GameObject::Create("AnalyticService")->AddComponent<AnalyticService>();
        config = GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
        config->ShopData = std::make_shared<ShopDataConfig>();
        config->ShopData->LoadBallDatas("Id,Name,UnlockType\nb0,Classic,Free\nb1,Fireball,Progression\n");
        config->ShopData->LoadRacketDatas("Id,Name,UnlockType\nr0,Wooden,Free\nr1,Red Rocket,Progression\n");
        config->ShopData->LoadOpponentDatas(kOpponents);
        // The indices are row positions in the tables above: 1 is b1 and r1, 3 is o4. Each is a
        // Progression row, and adding or moving rows would shift the sprites to other items.
        config->ShopData->BallDatas[1].Sprite = "ball_fire";
        config->ShopData->RacketDatas[1].Sprite = "racket_red";
        config->ShopData->OpponentDatas[3].Sprite = "avatar_calico";
        profile = StartService();
        profile->UserData()->BallSelected = "b0";
        // The boot service only for its remote settings and its cover: its boot sequence stays off.
        boot = GameObject::Create("GameService")->AddComponent<GameService>();
        // Disabled straight after it is added, before any frame has run.
        boot->SetEnabled(false);
        boot->AdsLoadingGo = GameObject::Create("AdsLoading");
        boot->AdsLoadingGo->SetActive(false);
        // UIRating keeps what it has read in memory across tests, so it must be told to read the
        // store again.
        UIRating::ForgetStoredState();
        ReviewManager::Reset();
        // With no latency, tests need not wait out a review request.
        ReviewManager::SetLatency(0);
        ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        GameObject::Create("RatingService")->AddComponent<RatingService>();

        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        rating = BuildUIRating(canvas->transform());
        offer = BuildUIOffer(canvas->transform());
        modeUnlocked = BuildUIGameModeUnlocked(canvas->transform());
    }

    void TearDown() override {
        Application::SetReachabilityOverride(std::nullopt);
        ProfileFixture::TearDown();
    }

    // A finger on the widget's centre, pressed and lifted.
    void Tap(const Ref<Button>& b) {
        // The tap goes to a place on the screen and not to the button itself. The centre is taken
        // once, so press and lift land on the same point even if the widget moves, and each gets a
        // frame of its own to be handled.
        const Vec2 at = b->GetComponent<RectTransform>()->CanvasCenter();
        Input::PointerDown(at);
        RunFrames(1);
        Input::PointerUp();
        RunFrames(1);
    }
    bool CoverShown() const { return boot->AdsLoadingGo->activeSelf(); }

    // Plain pointers to components that belong to their game objects; the fixture does not delete
    // them.
    GameConfigManager* config = nullptr;
    UserDataService* profile = nullptr;
    GameService* boot = nullptr;
    AdsManager* ads = nullptr;
    Canvas* canvas = nullptr;
    UIRating* rating = nullptr;
    UIOffer* offer = nullptr;
    UIGameModeUnlocked* modeUnlocked = nullptr;
};
