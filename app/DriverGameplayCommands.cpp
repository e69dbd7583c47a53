// Driver pieces of the rally: starting a game, the autoplay bot,
// and the `game` member of `dump` (the match controller's fields, the ball, the racket, the HUD).
#include "app/Driver.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/RallyAutoplay.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectQueries.h"
#include "profile/UserDataService.h"
#include "ui/endgame/UIEndGame.h"
#include "ui/hud/UIGamePlay.h"

namespace {
// Game time, not wall time: at 1/60 s a frame, Start gives up after about 1800 frames.
constexpr double kWaitForGameSeconds = 30;

// Checks everything that can fail before it changes the match, so an error leaves the current game
// as it was. It runs no frames after OnStartGame; the script has to advance the game itself.
std::string Start(DriverContext& ctx, const DriverArgs& a) {
    GamePlayManager::GameMode mode;
    if (a.args[0] == "training") mode = GamePlayManager::GameMode::Training;
    else if (a.args[0] == "ranking") mode = GamePlayManager::GameMode::Ranking;
    else return "start takes training or ranking, not \"" + a.args[0] + "\"";
    // A script may start right after launch: the gameplay scene comes up first.
    ctx.RunUntil([] { return static_cast<bool>(GamePlayManager::Instance); }, kWaitForGameSeconds);
    // The result of the wait is dropped because this lookup covers each way it can end: found,
    // timed out or quit.
    GamePlayManager* game = GamePlayManager::Instance.Get();
    if (!game) return "no match controller: the gameplay scene is not up";
    UserDataService* profile = UserDataService::instance();
    if (!profile || !profile->UserData()) return "no profile";
    if (a.args.size() > 1) {
        // The name is stored as given, without a check that such a game exists. It goes into the
        // profile before OnStartGame, so the new match starts with the selection in place, and it
        // stays there for later starts that name no game.
        profile->UserData()->GameSelected = a.args[1];
        profile->SetDirty();
    }
    // As if the player had left the end screen for the menu.
    if (UIEndGame* screen = game->UIEndGame.Get(); screen && screen->gameObject()->activeSelf())
        screen->gameObject()->SetActive(false);
    // The mode has to be set before OnStartGame, which takes no argument for it.
    game->CurGameMode = mode;
    game->OnStartGame();
    return {};
}

// Finds the bot or, if create is true, makes it. The object is kept across scene loads, so later
// calls find the same bot instead of adding a second one that would also drive the finger.
RallyAutoplay* Bot(bool create) {
    if (auto* bot = FindFirstObjectOfType<RallyAutoplay>()) return bot;
    if (!create) return nullptr;
    auto* go = GameObject::Create("RallyAutoplay");
    Object::DontDestroyOnLoad(go);
    return go->AddComponent<RallyAutoplay>();
}

std::string Autoplay(DriverContext& ctx, const DriverArgs& a) {
    const std::string& v = a.args[0];
    if (v == "on") {
        // The bot is told whether the finger is already down, so the flag must be read here before
        // the next line sets it. From then on the script's "touch" moves the finger instead of
        // pressing it again.
        Bot(true)->SetOn(true, ctx.fingerDown);
        ctx.fingerDown = true;
    } else if (v == "off") {
        // Nothing is created just to be switched off. If the bot is missing or already off,
        // fingerDown is left alone, since the finger may then be held by the script's own "touch".
        if (RallyAutoplay* bot = Bot(false); bot && bot->isOn()) {
            bot->SetOn(false);
            ctx.fingerDown = false;
        }
    } else {
        return "autoplay takes on or off, not \"" + v + "\"";
    }
    return {};
}

// An unset reference becomes null, so the key stays in the output and differs from a label that is
// present but empty.
Json TextOf(const Ref<Text>& text) { return text ? Json(text->text) : Json(); }

Json Hud(const UIGamePlay& hud) {
    Json out = Json::object();
    out["ScoreText"] = TextOf(hud.ScoreText);
    out["BestScoreText"] = TextOf(hud.BestScoreText);
    out["RankingScoreText"] = TextOf(hud.RankingScoreText);
    out["RankingRoundText"] = TextOf(hud.RankingRoundText);
    out["RankingEndText"] = TextOf(hud.RankingEndText);
    out["CatNameText"] = TextOf(hud.CatNameText);
    Json you = Json::array(), cat = Json::array();
    // Unset entries are kept as null, so an index in the output matches the index in the HUD's own
    // list.
    for (auto& t : hud.YouStatus) you.push_back(TextOf(t));
    for (auto& t : hud.CatStatus) cat.push_back(TextOf(t));
    out["YouStatus"] = you;
    out["CatStatus"] = cat;
    // True only while the prompt and all its parents are active. Unlike the labels, a missing
    // prompt gives false, not null.
    out["TapToPlay"] = hud.TapToPlayGo && hud.TapToPlayGo->gameObject()->activeInHierarchy();
    return out;
}

Json Game() {
    const GamePlayManager* g = GamePlayManager::Instance.Get();
    // A null result leaves "game" out of the dump, so a script can tell that no match controller
    // exists from one that is idle.
    if (!g) return nullptr;
    Json out = Json::object();
    out["GameName"] = g->GameName;
    out["GamePlayIndex"] = g->GamePlayIndex;
    // Enums are written as their numbers, here and in curBallType, so reordering the enumerators
    // changes what scripts read.
    out["CurGameMode"] = static_cast<int>(g->CurGameMode);
    out["BoundWidth"] = Json::array({g->BoundWidth[0], g->BoundWidth[1]});
    out["BallHeight"] = g->BallHeight;
    out["BallSpeed"] = g->BallSpeed;
    out["BallCatScale"] = g->BallCatScale;
    out["BallPlayerScale"] = g->BallPlayerScale;
    out["isPlayingGame"] = g->isPlayingGame;
    out["isReadyTriggerBall"] = g->isReadyTriggerBall;
    out["curScore"] = g->curScore;
    out["timeGamePlay"] = g->timeGamePlay;
    out["nextScoreAngry"] = g->nextScoreAngry;
    out["botAngryCount"] = g->botAngryCount;
    out["isFire1min"] = g->isFire1min;
    out["isFire5min"] = g->isFire5min;
    out["isFire10min"] = g->isFire10min;
    out["isFire15min"] = g->isFire15min;
    out["isFire20min"] = g->isFire20min;
    out["safeBall"] = g->safeBall;
    out["ballRounds"] = g->ballRounds;
    out["ballSpeedRounds"] = g->ballSpeedRounds;
    out["curRound"] = g->curRound;
    out["curWinRound"] = g->curWinRound;
    out["curScoreRound"] = g->curScoreRound;
    out["curBallSpeedPlus"] = g->curBallSpeedPlus;
    out["curBallType"] = static_cast<int>(g->curBallType);
    out["curBallTypeCount"] = g->curBallTypeCount;
    out["pendingResume"] = g->pendingResume;
    if (const GameObject* ball = g->Ball.Get()) {
        const Vec3 p = ball->transform()->position();
        // The position is in world space, the space "touch-world" takes its x and y in. Only the x
        // component of the local scale is reported.
        out["ball"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}, {"scale", ball->transform()->localScale.x},
                       {"active", ball->activeInHierarchy()}};
    } else {
        // An explicit null keeps the key present whenever the section is, as with the racket and
        // the HUD below.
        out["ball"] = nullptr;
    }
    if (const GameObject* racket = g->Player.Get()) {
        const Vec3 p = racket->transform()->position();
        out["racket"] = {{"x", p.x}, {"y", p.y}, {"active", racket->activeInHierarchy()}};
    } else {
        out["racket"] = nullptr;
    }
    out["hud"] = g->UIGamePlay ? Hud(*g->UIGamePlay) : Json();
    return out;
}

[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("start", {1, 2, Start});
    Driver::RegisterCommand("autoplay", {1, 1, Autoplay});
    // Game is stored as a function and called for each dump, so the values are those of that
    // moment.
    Driver::RegisterDumpSection("game", Game);
    return true;
}();

}  // namespace
