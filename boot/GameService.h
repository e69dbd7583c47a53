#pragma once
// The boot service of the "Init" scene: runs the start of the application, then stays alive for
// the whole run. It holds the remote settings in force (defaults first, then what was fetched)
// and the full-screen cover shown while a rewarded video or a configuration reload is requested.
//
// While it boots it raises a ceiling step by step; the displayed progress follows the ceiling at
// 100 % per second, so the loading bar never jumps and never runs ahead of the step in progress.
// The home screen comes only once the bar is full.
#include <functional>
#include <string>

#include "core/SingletonMono.h"
#include "data/FirebaseConfig.h"
#include "platform/engine/Coroutine.h"

class GameService : public SingletonMono<GameService> {
public:
    static inline const std::string kGamePlayScene = "GamePlay";
    static constexpr float kStepWait = 0.5f;            // game time, between steps
    static constexpr float kFirebaseInitWait = 3.f;     // real time before booting without the back end
    static constexpr float kRemoteConfigWait = 5.f;     // real time
    static constexpr float kAppOpenWait = 2.f;          // frame time
    static constexpr float kAdsLoadingAutoHide = 5.f;   // game time

    // Scene settings.
    bool IsDebug = false;
    Ref<GameObject> AdsLoadingGo;

    const FirebaseConfig& FirebaseRemoteConfig() const { return firebaseRemoteConfig; }
    // Replaces the record in force (screens' tests).
    void SetFirebaseRemoteConfig(FirebaseConfig config) { firebaseRemoteConfig = std::move(config); }
    float progress() const { return progress_; }
    float progressMax() const { return progressMax_; }
    // True once the gameplay scene is up and the boot sequence has ended.
    bool isBootFinished() const { return bootFinished_; }

    // Shows the cover; it hides itself after kAdsLoadingAutoHide seconds. Each call starts its
    // own delay, and an early HideAdsLoading does not cancel it.
    void ShowAdsLoading();
    void HideAdsLoading();

    // The registered service names its record as the one in force (data/RemoteSettings), for as
    // long as it lives.
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    Coroutine IStartGameService();
    Coroutine ICheckInitFirebase();
    Coroutine ICheckRemoteConfig();
    Coroutine ICheckUpdateVersion();
    void StartOpenAdLoad();
    Coroutine ICheckOpenAds();
    Coroutine ILoadScene(std::string sceneName, std::function<void()> onCompleted);
    Coroutine IDelay(float seconds, std::function<void()> callback);

    void FillDefaultSelections();

    FirebaseConfig firebaseRemoteConfig;
    float progress_ = 0;
    float progressMax_ = 0;
    bool bootFinished_ = false;
};
