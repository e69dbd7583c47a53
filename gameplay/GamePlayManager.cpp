/*
 * Carries a match from the start request to the end screen. OnStartGame checks that everything
 * needed exists, reads the opponent's targets and speeds, switches on the court skin and only then
 * lets StartGame reset the scores and place the pieces. The first touch schedules a serve, each
 * accepted hit scores and ends the ball's flight, and a miss leads after a short pause to the end
 * of the set or of the game. Delayed work looks the manager up again through a Ref, and work tied
 * to one match also checks that the match was not left meanwhile.
 */
#include "gameplay/GamePlayManager.h"

#include "analytics/FireEventManager.h"
#include "audio/AudioController.h"
#include "boot/GameService.h"
#include "data/GameConfigManager.h"
#include "data/RemoteSettings.h"
#include "gameplay/Ball.h"
#include "gameplay/BotController.h"
#include "gameplay/GamePlayTemplates.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "profile/UserDataService.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/endgame/UIEndGame.h"
#include "ui/hud/UIGamePlay.h"
#include "ui/nointernet/UINoInternet.h"

namespace {
constexpr Vec3 kRacketStart{0, -3.5f, 0};
constexpr float kFirstServeDelay = 0.5f;
constexpr float kAfterMissDelay = 0.5f;
constexpr float kBurstLifetime = 2.f;
constexpr float kResumeCheckSeconds = 3.f;

bool NetworkReachable() { return Application::internetReachability() != NetworkReachability::NotReachable; }

// The set targets of an opponent. A target whose range is unusable takes the one before it (the
// first usable one when it is the first), so a short row still gives one target per set.
std::vector<int> SetTargets(const ShopOpponentData& row) {
    // The row's own draw is used when it gives one; the rest is the fallback for rows with an
    // unusable range.
    if (auto drawn = row.BallInRounds()) return *drawn;
    std::vector<std::optional<std::pair<int, int>>> ranges = {ShopOpponentData::ParseRange(row.NumberOfBallsInR1),
                                                              ShopOpponentData::ParseRange(row.NumberOfBallsInR2),
                                                              ShopOpponentData::ParseRange(row.NumberOfBallsInR3)};
    std::vector<int> targets;
    for (auto& r : ranges) {
        // The added 1 lets the range's top value be drawn as well.
        if (r) targets.push_back(Random::Range(r->first, r->second + 1));
        else if (!targets.empty()) targets.push_back(targets.back());
    }
    // Only unusable ranges at the front leave the list short. With a bad first range, then 5-5 and
    // 8-8, it holds 5, 8 and the loop puts another 5 in front. With no usable range it stays
    // empty.
    if (targets.empty()) return targets;
    while (targets.size() < ranges.size()) targets.insert(targets.begin(), targets.front());
    return targets;
}

// Parses without drawing, so checking a start uses up no random numbers.
bool HasAnySetTarget(const ShopOpponentData& row) {
    for (const std::string* r : {&row.NumberOfBallsInR1, &row.NumberOfBallsInR2, &row.NumberOfBallsInR3})
        if (ShopOpponentData::ParseRange(*r)) return true;
    return false;
}
}  // namespace

void GamePlayManager::Awake() {
    if (!GameService::instance()) {
        // Opened without the boot scene: boot first, which brings this scene back.
        SetEnabled(false);
        SceneManager::LoadScene("Init");
        return;
    }
    // Reached only with the boot services present, so a manager that is about to be replaced by
    // the boot scene is not published.
    Instance = Ref<GamePlayManager>(this);
}

void GamePlayManager::Start() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->InitHaptic();
}

void GamePlayManager::OnDestroy() {
    // If another manager has registered itself by now, its reference must stay.
    if (Instance.Get() == this || !Instance) Instance.Reset();
}

void GamePlayManager::Update() {
    if (isPlayingGame) {
        timeGamePlay += Time::deltaTime();
        ReportPlayTime();
        // Leaving here keeps the connection popup from opening over a running match.
        return;
    }
    UINoInternet* popup = UIInternet.Get();
    // The popup is asked whether it is showing, or it would be opened again on every offline
    // frame.
    if (popup && !popup->IsShowing() && !RemoteSettings::InForce().offline_play_on_off && !NetworkReachable()) ShowNoInternet();
}

std::string GamePlayManager::BallSprite() const {
    // The member Ball hides the class of the same name inside this class, hence the leading :: on
    // the type. The HUD, the controllers and the end screen need it for the same reason.
    if (GameObject* ballObject = Ball.Get())
        if (auto* ball = ballObject->GetComponent<::Ball>())
            if (SpriteRenderer* renderer = ball->Renderer.Get()) return renderer->sprite;
    return {};
}

void GamePlayManager::ReportPlayTime() {
    // Pairs a time with the flag that records its report, so one loop serves them all and each
    // report goes out once per flag. StartGame does not reset the clock, so time adds up over
    // several matches.
    struct Milestone {
        bool GamePlayManager::*fired;
        float seconds;
        int minutes;
    };
    static constexpr Milestone kMilestones[] = {{&GamePlayManager::isFire1min, 60, 1},
                                                {&GamePlayManager::isFire5min, 300, 5},
                                                {&GamePlayManager::isFire10min, 600, 10},
                                                {&GamePlayManager::isFire15min, 900, 15},
                                                {&GamePlayManager::isFire20min, 1200, 20}};
    for (const Milestone& m : kMilestones) {
        if (this->*m.fired || timeGamePlay < m.seconds) continue;
        this->*m.fired = true;
        FireEventManager::TimePlayed(m.minutes);
    }
}

// Returns an empty string when a match can start, otherwise the reason it can't. It changes
// nothing, so a refused start leaves the menu and the profile as they were.
std::string GamePlayManager::CheckCanStart() const {
    const UserData* profile = UserDataService::Current();
    const ShopDataConfig* shop = GameConfigManager::CurrentShop();
    if (!profile || !shop) return "no profile or catalogue";
    const std::string& id = profile->GameSelected;
    const ShopOpponentData* row = shop->GetOpponentBuyId(id);
    if (!row) return "unknown opponent \"" + id + "\"";
    bool hasSkin = false;
    for (const auto& skin : GamePlaySkins)
        if (skin && skin->name == id) hasSkin = true;
    if (!hasSkin) return "no court skin for opponent \"" + id + "\"";
    if (CurGameMode == GameMode::Ranking && !HasAnySetTarget(*row))
        return "opponent \"" + id + "\" has no set targets for a ranking match";
    // A racket kept from an earlier game is good enough, because SetCracket leaves it in place
    // when the new one can't be made. Without one, either the selected or the default racket must
    // have a template, the same two OnStartGame tries.
    if (!Player) {
        bool racket = false;
        for (const ShopRacketData* r : {shop->GetRacketById(profile->CracketSelected), shop->GetDefaultRacket()})
            if (r && GamePlayTemplates::Find(r->Prefab)) racket = true;
        if (!racket) return "no racket template for \"" + profile->CracketSelected + "\"";
    }
    return {};
}

void GamePlayManager::OnStartGame() {
    if (!RemoteSettings::InForce().offline_play_on_off && !NetworkReachable()) {
        ShowNoInternet();
        return;
    }
    if (std::string why = CheckCanStart(); !why.empty()) {
        Debug::LogError("OnStartGame: the game cannot start: " + why);
        return;
    }
    Haptic(false);
    UserDataService* profileService = UserDataService::instance();
    // Counted only after both checks, so a refused start is not a played game.
    const int count = profileService->UserPlayedCount() + 1;
    profileService->UserPlayedCount(count);
    FireEventManager::PlayGame(count);
    Debug::Log("=====>> OnStartGame:: " + std::to_string(count));

    // CheckCanStart has already found the profile, the catalogue and the opponent row, which is
    // why they are dereferenced here without a test.
    UserData& profile = *profileService->UserData();
    GameName = profile.GameSelected;
    if (::UIGamePlay* hud = UIGamePlay.Get()) hud->Init(GameName, CurGameMode);

    const ShopOpponentData& row = *GameConfigManager::CurrentShop()->GetOpponentBuyId(GameName);
    safeBall = row.SafeBall;
    ballRounds = SetTargets(row);
    ballSpeedRounds = row.SpeedInRounds();
    // Every set needs a speed: three targets with speeds 2, 4 become 2, 4, 4, and a row without
    // speeds plays at 0.
    while (!ballRounds.empty() && ballSpeedRounds.size() < ballRounds.size())
        ballSpeedRounds.push_back(ballSpeedRounds.empty() ? 0 : ballSpeedRounds.back());
    ballTypes = row.ComboBalls();

    for (size_t i = 0; i < GamePlaySkins.size(); ++i) {
        GameObject* skin = GamePlaySkins[i].Get();
        if (!skin) continue;
        const bool chosen = skin->name == GameName;
        skin->SetActive(chosen);
        if (chosen) GamePlayIndex = static_cast<int>(i);
    }
    // The index was set in the loop above, since CheckCanStart found a skin with this name.
    GameObject* skin = GamePlaySkins[GamePlayIndex].Get();
    Transform* root = skin->transform();
    // A path the skin lacks gives an empty Ref, which the users of these references test for.
    auto child = [root](const char* path) {
        Transform* t = root->Find(path);
        return Ref<GameObject>(t ? t->gameObject() : nullptr);
    };
    Cat = child("Bot");
    CatTennis = child("Bot/cracket");
    Transform* catPos = root->Find("Bot/catPos");
    CatPos = Ref<Transform>(catPos);
    CatAngryEmo = child("Bot/angryEmo");
    Ball = child("ball");
    BotController = Ref<::BotController>(skin->GetComponent<::BotController>());
    // A pulse left from the last game would keep the emoticon from showing again.
    StopEmoticon();

    if (Camera* cam = Camera::main()) {
        const float x = cam->transform()->position().x;
        // Half the visible width. With a size of 8 and an aspect of 9:16 it is 4.5, so a camera at
        // x 0 gives bounds of -4.5 and 4.5.
        const float half = cam->aspect() * cam->orthographicSize;
        BoundWidth = {x - half, x + half};
    }

    // Must come after Ball points at the new court, or the skin would go on the previous court's
    // ball.
    SetBall(profile.BallSelected);
    SetCracket(profile.CracketSelected);
    // Still empty only if the selected racket could not be made and there was none from an earlier
    // game.
    if (!Player) {
        const ShopRacketData* fallback = GameConfigManager::CurrentShop()->GetDefaultRacket();
        Debug::LogWarning("OnStartGame: no racket \"" + profile.CracketSelected + "\"; playing with the default one");
        if (fallback) SetCracket(fallback->Id);
    }

    FireEventManager::PlayGame(skin->name);
    BannerToTop();
    // The reset comes before the fade, so the HUD comes in with the new game's scores.
    StartGame();
    OnFader(true, {});
}

void GamePlayManager::SetBall(const std::string& id) {
    if (GameObject* ball = Ball.Get())
        if (auto* component = ball->GetComponent<::Ball>()) component->SetSkin(id);
}

void GamePlayManager::SetCracket(const std::string& id) {
    const ShopDataConfig* shop = GameConfigManager::CurrentShop();
    const ShopRacketData* row = shop ? shop->GetRacketById(id) : nullptr;
    if (!row) return;
    const Prefab* prefab = GamePlayTemplates::Find(row->Prefab);
    if (!prefab) {
        Debug::LogError("SetCracket: racket \"" + id + "\" names no template (\"" + row->Prefab + "\")");
        return;
    }
    // The old racket goes only once the row and its template are found, so a bad id leaves the
    // player with the racket already in hand.
    if (GameObject* old = Player.Get()) Object::Destroy(old);
    GameObject* racket = GameObject::Instantiate(*prefab, transform());
    racket->transform()->localScale = Vec3::one();
    racket->transform()->localEulerAngles = Vec3::zero();
    Player = Ref<GameObject>(racket);
    PlayerController = Ref<::PlayerController>(racket->GetComponent<::PlayerController>());
}

void GamePlayManager::StartGame() {
    // A flight of an earlier game must not end this one.
    sqGamePlay.Kill();
    curScore = 0;
    isPlayingGame = true;
    isReadyTriggerBall = false;
    pendingResume = false;
    curRound = 0;
    curWinRound = 0;
    curScoreRound = 0;
    curBallTypeCount = 0;
    // The first set's speed; a list left empty means no extra speed.
    curBallSpeedPlus = ballSpeedRounds.empty() ? 0 : ballSpeedRounds.front();
    nextScoreAngry = RemoteSettings::InForce().BotAngry.FirstScore;
    botAngryCount = 0;

    if (::UIGamePlay* hud = UIGamePlay.Get()) {
        hud->SetScore(0);
        UserDataService* profile = UserDataService::instance();
        hud->SetBestScore(profile ? profile->GetGameScore(GameName) : 0);
        hud->SetRankingRound(1);
        hud->SetRankingScore(0);
        hud->SetRankingStatus(false);
    }

    if (GameObject* racket = Player.Get()) {
        // Hidden at the end of the last game when the same racket is kept.
        racket->SetActive(true);
        racket->transform()->SetPosition(kRacketStart);
    }
    if (GameObject* ball = Ball.Get()) {
        // The ball of a reused skin may still lie where the last flight ended, so it goes back to
        // the cat's hitting point, at the size it has there.
        if (Transform* at = CatPos.Get()) ball->transform()->SetPosition(at->position());
        ball->transform()->localScale = Vec3(BallCatScale, BallCatScale, BallCatScale);
        ball->SetActive(true);
    }

    if (::PlayerController* racket = PlayerController.Get()) {
        Ref<GamePlayManager> self(this);
        // Plain assignment, so a racket kept for another game ends up with one handler and not
        // two. Both handlers are in place before Init.
        racket->OnTriggerBallAction = [self] {
            if (GamePlayManager* game = self.Get()) game->OnPlayerTriggerBall();
        };
        racket->OnStartAction = [self] {
            if (GamePlayManager* game = self.Get()) game->OnFirstTouch();
        };
        racket->Init();
    }
    // Init turns the ball's trigger off until its next Update, and by then the ball has been moved
    // back to the cat.
    if (GameObject* ball = Ball.Get())
        if (auto* component = ball->GetComponent<::Ball>()) component->Init();
}

void GamePlayManager::OnFirstTouch() {
    if (::UIGamePlay* hud = UIGamePlay.Get()) hud->SetReadyToPlayStatus(false);
    // Wrapped in ThisGame, so leaving within this half second also cancels the serve.
    IDelayCall(kFirstServeDelay, ThisGame([](GamePlayManager& game) { game.CatRandomBall(); }));
}

void GamePlayManager::OnPlayerTriggerBall() {
    // The flag is cleared at the start, on a miss and on leaving, so a late or repeated contact
    // scores nothing.
    if (!isReadyTriggerBall) return;
    sqGamePlay.Kill();
    ++curScore;
    // Counts the current set, while curScore runs on over the whole match.
    ++curScoreRound;
    if (::UIGamePlay* hud = UIGamePlay.Get()) {
        hud->SetScore(curScore);
        hud->SetRankingScore(curScoreRound);
    }
    PlayerRandomBall();
}

void GamePlayManager::OnPlayerLose() {
    // Cleared first, so that the racket can't still score with this ball during the pause that
    // follows.
    isReadyTriggerBall = false;
    Sound(SoundName::LoseJingle);
    sqGamePlay.Kill();

    const UserData* profile = UserDataService::Current();
    const ShopDataConfig* shop = GameConfigManager::CurrentShop();
    const ShopBallData* row = profile && shop ? shop->GetBallById(profile->BallSelected) : nullptr;
    GameObject* ball = Ball.Get();
    if (row && !row->Prefab.empty() && ball)
        if (const Prefab* prefab = GamePlayTemplates::Find(row->Prefab)) {
            GameObject* burst = GameObject::Instantiate(*prefab, transform());
            burst->transform()->localScale = Vec3(BallPlayerScale, BallPlayerScale, BallPlayerScale);
            const Vec3 at = ball->transform()->position();
            // The splash takes its place from the ball but its depth from the racket, or 0 without
            // one, since the ball itself may be well in front of that plane.
            const float z = Player ? Player->transform()->position().z : 0.f;
            burst->transform()->SetPosition({at.x, at.y, z});
            Ref<GameObject> effect(burst);
            // Not wrapped in ThisGame on purpose of cleanup: the splash has to go even when the
            // player leaves the match before its time is up.
            IDelayCall(kBurstLifetime, [effect] {
                if (GameObject* go = effect.Get()) Object::Destroy(go);
            });
        }
    if (ball) ball->SetActive(false);

    // In ranking a miss costs only the set; in the other modes it ends the game.
    IDelayCall(kAfterMissDelay, ThisGame([](GamePlayManager& game) {
        if (game.CurGameMode == GameMode::Ranking) game.RankingEndRound(false);
        else game.OnEndGame();
    }));
}

// Ties a callback to the match it was made in by remembering the count of left games. Made at
// count 2, it is dropped once LeaveGame has raised the count to 3. A match that ends by itself
// does not raise the count.
std::function<void()> GamePlayManager::ThisGame(std::function<void(GamePlayManager&)> fn) {
    return [self = Ref<GamePlayManager>(this), left = leftGames_, fn = std::move(fn)] {
        GamePlayManager* game = self.Get();
        if (game && game->leftGames_ == left) fn(*game);
    };
}

void GamePlayManager::LeaveGame() {
    if (!isPlayingGame) return;
    // Raised before anything else, so the pending serve or end of set of this match finds a
    // different count and does nothing. The score is still saved and the end screen still shown,
    // through OnEndGame.
    ++leftGames_;
    isReadyTriggerBall = false;
    pendingResume = false;
    sqGamePlay.Kill();
    if (GameObject* ball = Ball.Get()) ball->SetActive(false);
    if (::UIGamePlay* hud = UIGamePlay.Get()) hud->SetReadyToPlayStatus(false);
    OnEndGame();
}

void GamePlayManager::OnEndGame() {
    isPlayingGame = false;
    if (GameObject* racket = Player.Get()) racket->SetActive(false);
    if (AudioController* audio = AudioController::Instance.Get()) audio->StopBgMusic();

    UserDataService* profile = UserDataService::instance();
    // Without a profile service nothing is saved, and the end screen shows no new best score.
    bool hasBestScore = false;
    int played = 0;
    if (profile) {
        hasBestScore = profile->SetGameScore(GameName, curScore);
        profile->Save(true);
        played = profile->UserPlayedCount();
    }

    const FirebaseConfig& config = RemoteSettings::InForce();
    bool ask = false;
    switch (CurGameMode) {
        case GameMode::Training: ask = config.inter_show_placement.training_endgame; break;
        case GameMode::Ranking: ask = config.inter_show_placement.ranking_endgame; break;
        case GameMode::Tournament: ask = true; break;
    }
    // The count already includes the match just finished. With a level of 3 the first two games go
    // straight to the end screen and the third may ask for an ad.
    ask = ask && played >= config.inter_ad_show_level;

    Ref<GamePlayManager> self(this);
    // Name and score are read when this runs, which may be after an ad; the best score flag is a
    // local and has to be copied.
    auto show = [self, hasBestScore] {
        if (GamePlayManager* game = self.Get()) game->ShowUIEndGame(game->GameName, game->curScore, hasBestScore);
    };
    if (ask) ShowInterstitial(show);
    else show();
}

void GamePlayManager::ShowUIEndGame(const std::string& gameName, int score, bool hasBestScore) {
    ::UIEndGame::Data data;
    data.GameName = gameName;
    data.GameMode = CurGameMode;
    data.Score = score;
    data.IsNewBestScore = hasBestScore;
    // A win takes more than half of the sets: with 3 targets 2 > 1.5 wins and 1 does not, with 4
    // targets 2 is not enough, and with none there is no win.
    data.IsRankingWin = static_cast<float>(ballRounds.size()) * 0.5f < static_cast<float>(curWinRound);
    Ref<GamePlayManager> self(this);
    data.OnHome = [self] {
        if (GamePlayManager* game = self.Get()) game->OnFader(false, {});
    };
    if (CurGameMode == GameMode::Ranking) {
        // A ranking replay goes back through the menu's own ranking button once the fade is done;
        // the other modes start again directly and pass the same checks as a first start.
        data.OnReplay = [self] {
            GamePlayManager* game = self.Get();
            if (!game) return;
            game->OnFader(false, [self] {
                if (GamePlayManager* g = self.Get())
                    if (MainMenu* menu = g->UIMainMenu.Get()) menu->OnPlayRankingClicked();
            });
        };
    } else {
        data.OnReplay = [self] {
            if (GamePlayManager* game = self.Get()) game->OnStartGame();
        };
    }
    if (::UIEndGame* screen = UIEndGame.Get()) screen->Show(std::move(data));
}

bool GamePlayManager::CheckBotAngry(bool isUpdate) {
    // An exact match is enough, because the score rises by one per hit. With a first score of 10
    // and a step of 15 it holds at 10, then at 25. Without isUpdate the threshold stays, so asking
    // again at the same score gives the same answer.
    if (curScore != nextScoreAngry) return false;
    if (isUpdate) nextScoreAngry += RemoteSettings::InForce().BotAngry.Step;
    return true;
}

// Fading in hides the menu at once; fading out brings it back only when the fade is over. Without
// a HUD there is no fade, and the completion runs straight away so that callers waiting for it
// still go on.
void GamePlayManager::OnFader(bool isIn, std::function<void()> onCompletedAction) {
    Ref<GamePlayManager> self(this);
    if (isIn) {
        if (MainMenu* menu = UIMainMenu.Get()) menu->gameObject()->SetActive(false);
        if (::UIGamePlay* hud = UIGamePlay.Get()) hud->OnFader(true, std::move(onCompletedAction));
        else if (onCompletedAction) onCompletedAction();
        return;
    }
    auto done = [self, then = std::move(onCompletedAction)] {
        // The menu is active again before the caller's action runs, which the ranking replay
        // relies on when it presses the menu's button.
        if (GamePlayManager* game = self.Get())
            if (MainMenu* menu = game->UIMainMenu.Get()) menu->gameObject()->SetActive(true);
        if (then) then();
    };
    if (::UIGamePlay* hud = UIGamePlay.Get()) hud->OnFader(false, std::move(done));
    else done();
}

CoroutineHandle GamePlayManager::IDelayCall(float timeDelay, std::function<void()> callback) {
    return StartCoroutine(DelayRoutine(timeDelay, std::move(callback)));
}

// The parameters are taken by value because the coroutine outlives the call; a reference could
// dangle after the first wait.
Coroutine GamePlayManager::DelayRoutine(float timeDelay, std::function<void()> callback) {
    co_await WaitForSeconds(timeDelay);
    if (callback) callback();
}

CoroutineHandle GamePlayManager::ICheckInternet(float timeCheck, std::function<void(bool)> callback) {
    return StartCoroutine(CheckInternetRoutine(timeCheck, std::move(callback)));
}

Coroutine GamePlayManager::CheckInternetRoutine(float timeCheck, std::function<void(bool)> callback) {
    float t = timeCheck;
    // Looks once per frame until the network is back or the time is used up. A network that is
    // there from the start is reported without waiting.
    while (t > 0 && !NetworkReachable()) {
        t -= Time::deltaTime();
        co_await NextFrame();
    }
    // Time left over means success, so a network that returns only as the time runs out counts as
    // not back.
    if (callback) callback(t > 0);
}

void GamePlayManager::ShowNoInternet() {
    UINoInternet* popup = UIInternet.Get();
    if (!popup) return;
    Ref<GamePlayManager> self(this);
    popup->Show([self] {
        if (GamePlayManager* game = self.Get()) game->OnNoInternetClosed();
    });
}

void GamePlayManager::OnNoInternetClosed() {
    // Closing the popup matters only when a match waits to be resumed; the second flag keeps a
    // popup closed again during the check from starting another one.
    if (!pendingResume || isCheckingInternet) return;
    isCheckingInternet = true;
    Ref<GamePlayManager> self(this);
    ICheckInternet(kResumeCheckSeconds, [self](bool back) {
        GamePlayManager* game = self.Get();
        if (!game) return;
        game->isCheckingInternet = false;
        game->isPlayingGame = back;
        // After a failed check pendingResume stays set, so closing the popup the next time tries
        // again.
        if (back) game->pendingResume = false;
        game->CatRandomBall();
    });
}

void GamePlayManager::StopEmoticon() {
    // Stopping the pulse midway would leave the emoticon on screen, so it is hidden here as well,
    // and an empty sequence replaces the stopped one.
    sqEmoticon.Kill();
    sqEmoticon = Sequence();
    if (GameObject* emo = CatAngryEmo.Get()) emo->SetActive(false);
}
