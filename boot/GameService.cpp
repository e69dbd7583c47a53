// The boot sequence. Every step is a frame-driven wait inside one coroutine on this service:
//
//   defaults + back end start   10 %   wait for the back end (gives up after 3 s real time)
//   0.5 s                       15 %   remote settings (5 s real time at most; at once offline,
//                                      or once the fetch has failed)
//   0.5 s                       20 %   forced-update gate (may hold the game here for good), then
//                                      the app-open ad starts loading (shown, or not, at 90 %;
//                                      returns to the foreground show nothing until the boot ends)
//                               25 %   profile load
//   0.5 s                       30 %   default selections, rank-mode unlock, progression map
//                            35-40 %   attribution revenue module, tracking permission hook
//   0.5 s                    45-50 %   social SDK, ad policy
//                               90 %   app-open ad, only when one may be shown (2 s at most;
//                                      at once when its load fails)
//                              100 %   0.5 s and until the bar is full, then the gameplay scene;
//                                      interstitial spacing starts
//
// Services are looked up when a step needs them; a missing one is logged and skipped, so a
// trimmed scene (tests, tools) still reaches the gameplay scene.
#include "boot/GameService.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "ads/GoogleAdsManager.h"
#include "analytics/AnalyticService.h"
#include "analytics/FirebaseManager.h"
#include "core/MessageBus.h"
#include "data/GameConfigManager.h"
#include "data/ProgressionMapManager.h"
#include "data/RemoteSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/sdk/analytics/Attribution.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "platform/sdk/social/SocialSdk.h"
#include "profile/UserDataService.h"
#include "services/ATTService.h"

void GameService::Awake() {
    SingletonMono<GameService>::Awake();
    if (instance() == this) RemoteSettings::Use(&firebaseRemoteConfig);
}

void GameService::OnDestroy() {
    if (RemoteSettings::Source() == &firebaseRemoteConfig) RemoteSettings::Use(nullptr);
    SingletonMono<GameService>::OnDestroy();
}

void GameService::Start() {
    Application::targetFrameRate = 60;
    Application::runInBackground = true;
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    Debug::SetEnabled(IsDebug);
    progress_ = 0;
    progressMax_ = 0;
    StartCoroutine(IStartGameService());
}

void GameService::Update() {
    progress_ = std::clamp(progress_ + Time::deltaTime(), 0.f, progressMax_);
    progress_ = std::clamp(progress_, 0.f, 1.f);
}

void GameService::ShowAdsLoading() {
    if (GameObject* cover = AdsLoadingGo.Get()) cover->SetActive(true);
    StartCoroutine(IDelay(kAdsLoadingAutoHide, [this] { HideAdsLoading(); }));
}

void GameService::HideAdsLoading() {
    if (GameObject* cover = AdsLoadingGo.Get()) cover->SetActive(false);
}

Coroutine GameService::IDelay(float seconds, std::function<void()> callback) {
    co_await WaitForSeconds(seconds);
    if (callback) callback();
}

Coroutine GameService::IStartGameService() {
    firebaseRemoteConfig = FirebaseConfig();
    if (MessageBus* bus = MessageBus::instance()) bus->Initialize();
    else Debug::LogWarning("[Boot] no message bus in the scene");
    if (FirebaseManager* firebase = FirebaseManager::instance()) firebase->Init();
    progressMax_ = 0.1f;

    co_await ICheckInitFirebase();
    co_await WaitForSeconds(kStepWait);
    progressMax_ = 0.15f;

    co_await ICheckRemoteConfig();
    co_await WaitForSeconds(kStepWait);
    progressMax_ = 0.2f;

    co_await ICheckUpdateVersion();
    StartOpenAdLoad();
    progressMax_ = 0.25f;
    UserDataService* profile = UserDataService::instance();
    if (profile) co_await profile->Init();
    else Debug::LogError("[Boot] no profile service in the scene");
    co_await WaitForSeconds(kStepWait);

    if (AnalyticService* analytics = AnalyticService::instance()) analytics->IsInitAppFlyerSuccess(true);
    profile = UserDataService::instance();
    if (profile) profile->DayUserPlayed();
    progressMax_ = 0.3f;

    FillDefaultSelections();
    if (UserData* user = UserDataService::Current(); user && user->UserProgressionData.CurLevel > 3) {
        // Every launch: a profile past level 3 always has the ranking mode, whatever it stored.
        user->UserFunctionUnlocked.IsRankModeUnlocked = true;
        profile->SetDirty();
    }

    if (ProgressionMapManager* map = ProgressionMapManager::instance()) map->Init();
    progressMax_ = 0.35f;
    Attribution::StartAdRevenue();
    progressMax_ = 0.4f;
    if (ATTService* att = ATTService::instance()) att->Init();

    co_await WaitForSeconds(kStepWait);
    progressMax_ = 0.45f;
    SocialSdk::Init();
    progressMax_ = 0.5f;

    if (AdsManager* ads = AdsManager::instance())
        ads->Init(firebaseRemoteConfig.inter_ad_capping_time, firebaseRemoteConfig.unlock_now_capping_time);
    co_await ICheckOpenAds();

    progressMax_ = 1.f;
    co_await WaitForSeconds(kStepWait);
    // The bar comes here short of the ceiling whenever the ad step ended at once (a failed load,
    // no ad due) or the ad held the game: the home screen waits for a full bar.
    co_await WaitUntil([this] { return progress_ >= 1.f; });

    co_await ILoadScene(kGamePlayScene, [] {
        if (AdsManager* ads = AdsManager::instance()) ads->StartCount = true;
    });
    if (GoogleAdsManager* openAds = GoogleAdsManager::instance()) openAds->holdForegroundShows = false;
    bootFinished_ = true;
}

Coroutine GameService::ICheckInitFirebase() {
    FirebaseManager* firebase = FirebaseManager::instance();
    if (!firebase) {
        Debug::LogWarning("[Boot] no analytics back end in the scene; booting without it");
        co_return;
    }
    const float start = Time::realtimeSinceStartup();
    while (true) {
        co_await EndOfFrame();
        firebase = FirebaseManager::instance();
        if (firebase && firebase->IsInitialized()) co_return;
        if (Time::realtimeSinceStartup() - start >= kFirebaseInitWait) {
            Debug::LogWarning("[Boot] the analytics back end did not start within 3 s; booting without it");
            co_return;
        }
    }
}

// Why the remote-settings wait is over, or nullptr while settings can still come. A failed fetch
// (no configuration address, no answer, throttled) ends it as the missing network does: nothing
// more can arrive in this launch.
namespace {
const char* RemoteConfigWaitOver(const FirebaseManager* firebase, float waited) {
    if (firebase && firebase->IsRemoteConfigFetchComplete()) return "settings fetched";
    if (Application::internetReachability() == NetworkReachability::NotReachable) return "no network";
    if (firebase && firebase->IsInitialized()) {
        const ConfigInfo& info = RemoteConfig::DefaultInstance().Info();
        if (info.lastFetchStatus == LastFetchStatus::Failure)
            return info.lastFetchFailureReason == FetchFailureReason::Throttled
                       ? "the fetch is throttled"
                       : "the fetch failed (no configuration address, or no usable answer)";
    }
    if (waited >= GameService::kRemoteConfigWait) return "gave up after 5 s";
    return nullptr;
}
}  // namespace

Coroutine GameService::ICheckRemoteConfig() {
    const float start = Time::realtimeSinceStartup();
    while (true) {
        FirebaseManager* firebase = FirebaseManager::instance();
        if (const char* why = RemoteConfigWaitOver(firebase, Time::realtimeSinceStartup() - start)) {
            Debug::Log(fmt::format("[Boot] remote settings: {}; going on", why));
            if (firebase) firebaseRemoteConfig = firebase->ParseConfig<FirebaseConfig>();
            Debug::LogError(std::string("FirebaseRemoteConfig.IsReviewing:: ") +
                            (firebaseRemoteConfig.IsReviewing ? "True" : "False"));
            co_return;
        }
        co_await NextFrame();
    }
}

Coroutine GameService::ICheckUpdateVersion() {
    UpdateVersionConfig& update = firebaseRemoteConfig.UpdateVersion;
    if (firebaseRemoteConfig.IsReviewing || !update.ForceUpdate ||
        !update.ForceUpdate->GetValueGreaterEqualTo(Application::version()))
        co_return;
    Debug::LogWarning("[Boot] this version must be updated; the store page is opened and the game stays here");
    Application::OpenURL(update.AndroidUrl);
    while (true) co_await NextFrame();
}

// The launch ad loads while the profile and the fixed waits run, not after them: the ad holds
// game time while it is up, so the last 0.5 s wait only runs once the player has closed it, and a
// load started at the 50 % mark would add its whole latency on top.
void GameService::StartOpenAdLoad() {
    if (!firebaseRemoteConfig.open_ad_on_off) return;
    GoogleAdsManager* openAds = GoogleAdsManager::instance();
    if (!openAds) {
        Debug::LogWarning("[Boot] no app-open ad service in the scene");
        return;
    }
    openAds->holdForegroundShows = true;  // until the boot has ended
    openAds->Init();
    openAds->SetOpenAd(firebaseRemoteConfig.open_ad_unit_id, firebaseRemoteConfig.open_ad_capping_time);
    openAds->RequestAndLoadAppOpenAd();
}

Coroutine GameService::ICheckOpenAds() {
    if (!firebaseRemoteConfig.open_ad_on_off) co_return;
    GoogleAdsManager* openAds = GoogleAdsManager::instance();
    if (!openAds) co_return;

    UserDataService* profile = UserDataService::instance();
    if (profile && profile->IsNewUser() && !firebaseRemoteConfig.open_ad_on_off_first_open) co_return;

    progressMax_ = 0.9f;
    float elapsed = 0;
    while (true) {
        openAds = GoogleAdsManager::instance();
        if (!openAds) co_return;
        // A failed load brings no ad however long we wait: hand over at once, as at 2 s.
        if (openAds->IsAppOpenAdAvailable() || openAds->appOpenLoadFailed || elapsed >= kAppOpenWait) {
            openAds->ShowAppOpenAd();
            co_return;
        }
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
}

Coroutine GameService::ILoadScene(std::string sceneName, std::function<void()> onCompleted) {
    auto load = SceneManager::LoadSceneAsync(sceneName);
    if (!load) {
        Debug::LogError("[Boot] scene \"" + sceneName + "\" cannot be loaded; the game stays on the loading screen");
        while (true) co_await NextFrame();
    }
    while (!load->isDone()) co_await NextFrame();
    co_await EndOfFrame();
    if (onCompleted) onCompleted();
}

void GameService::FillDefaultSelections() {
    UserDataService* profile = UserDataService::instance();
    const ShopDataConfig* catalogue = GameConfigManager::CurrentShop();
    if (!UserDataService::Current() || !catalogue) return;
    UserData& user = *profile->UserData();
    const ShopDataConfig& shop = *catalogue;

    // A selection naming no catalogue row (an item dropped from the tables, a hand-edited
    // profile) falls back to the default as an empty one does, so no screen looks up a missing row.
    auto fix = [&](std::string& selected, const ShopItemData* current, const ShopItemData* fallback, const char* what) {
        if (!selected.empty() && current) return;
        if (!fallback) return;
        if (!selected.empty())
            Debug::LogWarning(std::string("[Boot] selected ") + what + " \"" + selected + "\" is not in the catalogue; using \"" +
                              fallback->Id + "\"");
        selected = fallback->Id;
        profile->SetDirty();
    };
    fix(user.BallSelected, shop.GetBallById(user.BallSelected), shop.GetDefaultBall(), "ball");
    fix(user.CracketSelected, shop.GetRacketById(user.CracketSelected), shop.GetDefaultRacket(), "racket");
    fix(user.GameSelected, shop.GetOpponentBuyId(user.GameSelected),
        shop.OpponentDatas.empty() ? nullptr : &shop.OpponentDatas.front(), "opponent");
}
