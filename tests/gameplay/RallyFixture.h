#pragma once
// The real game on the engine fixture: the boot scene with every service, booted with the remote
// settings a test asks for (stored as last launch's, no server), then the gameplay scene. The
// finger is parked far left at the bottom, where the racket can never meet a ball, so a serve is
// returned only when a test makes the racket's body zone report the ball.
#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "analytics/AnalyticService.h"
#include "analytics/FirebaseManager.h"
#include "boot/GameService.h"
#include "scenes/Scenes.h"
#include "data/GameConfigManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BotController.h"
#include "gameplay/GamePlayManager.h"
#include "scenes/GamePlayScene.h"
#include "gameplay/PlayerController.h"
#include "gameplay/TriggerCallback.h"
#include "platform/audio/AudioBackend.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/AdStandIn.h"
#include "platform/ui/UiDriverCommands.h"
#include "platform/sdk/ads/DirectAdSdk.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/sdk/ads/MediationSdk.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "profile/UserDataService.h"
#include "support/AdSteps.h"
#include "support/EngineFixture.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/endgame/UIEndGame.h"
#include "ui/hud/UIGamePlay.h"
#include "ui/nointernet/UINoInternet.h"

class RallyFixture : public EngineFixture, protected AdSteps {
protected:
    using Mode = GamePlayManager::GameMode;
    static constexpr Vec3 kPark{-4.4f, -7.f, 0};
    // No app-open ad at the boot and no interstitials: the rally undisturbed.
    static constexpr const char* kQuiet = R"({"open_ad_on_off": false, "inter_ad_show_level": 100000})";

    void SetUp() override {
        EngineFixture::SetUp();
        AudioBackend::UseNull();
        Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        Boot(kQuiet);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        RemoteConfig::DefaultInstance().Reset();
        ResetAdSdks();
        MainThread::Clear();
        Application::SetReachabilityOverride(std::nullopt);
    }

    // Starts the game afresh (the store is kept, as across launches) with these remote settings.
    void Boot(const std::string& remoteConfig) {
        Engine::Reset();
        // The stand-ins answer through the main-loop queue the reset just emptied: start them over.
        MainThread::Clear();
        ResetAdSdks();
        AdStandIn::behaviour() = AdStandIn::Behaviour{true, 0.1, true, 0.02};
        RemoteConfig::DefaultInstance().Reset();
        RemoteConfig::DefaultInstance().SetUrl("");
        AnalyticsRecorder::Clear();
        game = nullptr;
        fingerDown = false;
        PlayerPrefs::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, remoteConfig);
        RegisterGameScenes();
        ASSERT_TRUE(SceneManager::LoadScene("Init"));
        ASSERT_TRUE(RunUntil([] {
            GameService* boot = GameService::instance();
            return boot && boot->isBootFinished() && GamePlayManager::Instance;
        })) << "the boot never reached the gameplay scene";
        service = GameService::instance();
        profileService = UserDataService::instance();
        game = GamePlayManager::Instance.Get();
        UserData& p = profile();
        p.GameSelected = "mochi";
        p.BallSelected = "ball_classic";
        p.CracketSelected = "racket_wood";
        RunFrames(1);
        Debug::ClearCaptured();
        AnalyticsRecorder::TakeNew();
    }

    UserData& profile() { return *profileService->UserData(); }
    const FirebaseConfig& Config() const { return service->FirebaseRemoteConfig(); }
    void Start(Mode mode, const std::string& opponent = "mochi") {
        profile().GameSelected = opponent;
        game->CurGameMode = mode;
        game->OnStartGame();
    }

    // The finger down (or moved) at a world point; it stays down until Lift.
    void TouchWorld(Vec3 world) {
        const Vec3 s = Camera::main()->WorldToScreenPoint(world);
        if (fingerDown) Input::PointerMove({s.x, s.y});
        else Input::PointerDown({s.x, s.y});
        fingerDown = true;
    }
    void Lift() {
        if (fingerDown) Input::PointerUp();
        fingerDown = false;
    }
    // The first touch (the rally starts 0.5 s later), with the racket sent out of play.
    void Park() { TouchWorld(kPark); }

    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    Collider2D* BallCollider() { return game->Ball->GetComponent<Collider2D>(); }
    TriggerCallback* BodyZone() { return game->Player->transform()->Find("body")->gameObject()->GetComponent<TriggerCallback>(); }

    // Waits for a serve to come down past the net and lets the racket's body zone report the
    // ball: a return.
    void Return() {
        ASSERT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; })) << "no serve came";
        ASSERT_TRUE(RunUntil([&] { return game->Ball->transform()->position().y < 0; })) << "the serve never came down";
        ASSERT_TRUE(game->isReadyTriggerBall);
        BodyZone()->OnTriggerEnter2DEvent.Invoke(BallCollider());
        ASSERT_FALSE(game->isReadyTriggerBall);
    }
    // Waits for a serve and lets it land.
    void Miss() {
        ASSERT_TRUE(RunUntil([&] { return game->isReadyTriggerBall; })) << "no serve came";
        ASSERT_TRUE(RunUntil([&] { return !game->isReadyTriggerBall; })) << "the serve never landed";
    }

    UIGamePlay& hud() { return *game->UIGamePlay; }
    std::string HudText(const Ref<Text>& t) { return t ? t->text : "<none>"; }
    bool EndScreenUp() { return game->UIEndGame && game->UIEndGame->gameObject()->activeSelf(); }

    // Names of the analytics events recorded since the last call, with the given prefix.
    std::vector<std::string> Events(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::TakeNew())
            if (e.sink == "analytics" && e.name.rfind(prefix, 0) == 0) out.push_back(e.name);
        return out;
    }

    // Error lines other than the game's own progress diagnostics (logged at error level on purpose:
    // the cat's swings, special serves, set ends, banner moves, the boot's and the app-open ad's).
    std::vector<std::string> UnexpectedErrors() const {
        std::vector<std::string> out;
        for (const LogLine& l : Debug::Captured()) {
            if (l.level != LogLevel::Error) continue;
            bool known = false;
            for (const char* p : {"===> ", "Combo Skill:: ", "CheckEndRound:: ", "UpdateBannerPosition:: ",
                                  "FirebaseRemoteConfig.IsReviewing:: ", "RequestAndLoadAppOpenAd: ",
                                  "IRankingStart:: "})
                known |= l.text.rfind(p, 0) == 0;
            if (!known) out.push_back(l.text);
        }
        return out;
    }

    // A press and release on the widget, as the driver's `tap` makes it, and the frames it takes.
    void TapWidget(GameObject* widget) {
        std::string error;
        ASSERT_TRUE(UiDriver::Tap(widget, error)) << error;
        RunFrames(UiDriver::kTapFrames);
    }
    void Tap(const char* name) {
        std::string error;
        GameObject* obj = FindActiveObjectByName(name, &error);
        ASSERT_TRUE(obj) << name << ": " << error;
        TapWidget(obj);
    }

    UserDataService* profileService = nullptr;
    GameService* service = nullptr;
    GamePlayManager* game = nullptr;
    bool fingerDown = false;
};
