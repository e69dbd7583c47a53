#pragma once
// The real gameplay scene on the engine fixture: the long-lived services the boot would leave
// (catalogue, profile, analytics, and a boot service that does not boot), then "GamePlay". The
// finger is parked far left at the bottom, where the racket can never meet a ball, so a serve is
// returned only when a test makes the racket's body zone report the ball.
#include <functional>
#include <string>

#include "analytics/AnalyticService.h"
#include "boot/GameService.h"
#include "data/GameConfigManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BotController.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/PlayerController.h"
#include "gameplay/TriggerCallback.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "profile/UserDataService.h"
#include "support/EngineFixture.h"
#include "ui/MainMenu.h"
#include "ui/UIEndGame.h"
#include "ui/UIGamePlay.h"
#include "ui/UINoInternet.h"

class RallyFixture : public EngineFixture {
protected:
    using Mode = GamePlayManager::GameMode;
    static constexpr Vec3 kPark{-4.4f, -7.f, 0};

    void SetUp() override {
        EngineFixture::SetUp();
        AnalyticsRecorder::Clear();
        Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
        profileService = GameObject::Create("UserDataService")->AddComponent<UserDataService>();
        profileService->StartCoroutine(profileService->Init());
        GameObject::Create("AnalyticService")->AddComponent<AnalyticService>()->IsInitAppFlyerSuccess(true);
        service = GameObject::Create("GameService")->AddComponent<GameService>();
        service->SetEnabled(false);  // the services are up already: no boot
        RunFrames(1);
        UserData& p = profile();
        p.GameSelected = "mochi";
        p.BallSelected = "ball_classic";
        p.CracketSelected = "racket_wood";
        RegisterGamePlayScene();
        SceneManager::LoadScene("GamePlay");
        RunFrames(1);
        game = GamePlayManager::Instance.Get();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(ErrorCount(), 0);
    }

    void TearDown() override {
        Application::SetReachabilityOverride(std::nullopt);
        EngineFixture::TearDown();
    }

    UserData& profile() { return *profileService->UserData(); }
    FirebaseConfig Config() const { return service->FirebaseRemoteConfig(); }
    void SetConfig(const std::function<void(FirebaseConfig&)>& edit) {
        FirebaseConfig c = service->FirebaseRemoteConfig();
        edit(c);
        service->SetFirebaseRemoteConfig(c);
    }
    void Network(bool on) {
        Application::SetReachabilityOverride(on ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable);
    }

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

    // Error lines other than the game's own progress diagnostics (logged at error level on purpose).
    std::vector<std::string> UnexpectedErrors() const {
        std::vector<std::string> out;
        for (const LogLine& l : Debug::Captured()) {
            if (l.level != LogLevel::Error) continue;
            bool known = false;
            for (const char* p : {"===> ", "Combo Skill:: ", "CheckEndRound:: "})
                known |= l.text.rfind(p, 0) == 0;
            if (!known) out.push_back(l.text);
        }
        return out;
    }

    UserDataService* profileService = nullptr;
    GameService* service = nullptr;
    GamePlayManager* game = nullptr;
    bool fingerDown = false;
};
