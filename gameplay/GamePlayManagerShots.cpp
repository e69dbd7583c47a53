// The two shots of the rally. A serve flies from the cat to a random point at the player's end
// (faster when the cat is angry or serves a special); a return flies back to where the cat's
// hitting point will be once the cat has moved, and decides on the way the cat's next special
// serve, its mood and where it runs.
#include <algorithm>

#include "audio/AudioController.h"
#include "data/RemoteSettings.h"
#include "gameplay/Ball.h"
#include "gameplay/BotController.h"
#include "gameplay/ComboBall.h"
#include "gameplay/GamePlayManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Random.h"
#include "ui/nointernet/UINoInternet.h"

namespace {
constexpr float kSpin = 3.5f;
constexpr float kFastShare = -0.3f;
constexpr float kRacketWindUpSeconds = 0.25f;
constexpr float kRacketBackSwingSeconds = 0.3f;
constexpr float kCatRunSeconds = 0.25f;
constexpr Vec3 kRacketWoundUp{80, 0, 0};

void Spin(GameObject* ballObject) {
    auto* ball = ballObject ? ballObject->GetComponent<Ball>() : nullptr;
    if (!ball) return;
    ball->Speed = kSpin;
    ball->Dir = Random::Range(0, 2) == 1 ? 1 : -1;
}
}  // namespace

float GamePlayManager::FlightTime(Vec3 from, Vec3 to) const {
    const float base = BallSpeed * Vec3::Distance(from, to) / 10.f;
    return base + base * (static_cast<float>(curBallSpeedPlus) / -100.f);
}

Sequence GamePlayManager::StartFlight(Vec3 apex, Vec3 landing, float duration, float endScale) {
    if (Transform* c = Center.Get()) c->SetPosition(apex);
    if (Transform* e = EndPoint.Get()) e->SetPosition(landing);
    Transform* ball = Ball->transform();
    const Vec3 points[] = {ball->position(), apex, landing};
    sqGamePlay = Tweens::CreateSequence()
                     .Join(Tweens::PathTo(ball, points, duration, {BallPathType, 10}).SetEase(EaseBall))
                     .Join(Tweens::ScaleTo(ball, Vec3(endScale, endScale, endScale), duration).SetEase(Ease::Linear));
    return sqGamePlay;
}

void GamePlayManager::CatRandomBall() {
    const FirebaseConfig& config = RemoteSettings::InForce();
    UINoInternet* popup = UIInternet.Get();
    if (!config.offline_play_on_off && !(popup && popup->IsShowing()) &&
        Application::internetReachability() == NetworkReachability::NotReachable) {
        isPlayingGame = false;
        pendingResume = true;
        ShowNoInternet();
        return;
    }
    if (!isPlayingGame || !Ball || !PlayerPos) return;

    isReadyTriggerBall = true;
    Haptic(false);
    Sound(SoundName::HitFar);

    const Vec3 from = Ball->transform()->position();
    const Vec3 player = PlayerPos->position();
    Vec3 landing{Random::Range(BoundWidth[0], BoundWidth[1]), player.y, Random::Range(player.z - 2.f, player.z - 6.f)};
    float duration = FlightTime(from, landing);

    const BotAngryState& angry = config.BotAngry;
    if (botAngryCount > 0) {
        --botAngryCount;
        if (curBallTypeCount <= 0) duration -= duration * angry.PercentSpeedUp;
    }
    if (curBallTypeCount > 0) {
        Debug::LogError(std::string("Combo Skill:: ") + ComboBall::Name(curBallType) +
                        "  ::curBallTypeCount: " + std::to_string(curBallTypeCount));
        --curBallTypeCount;
        if (ComboBall::IsFast(curBallType)) {
            duration += duration * kFastShare;
        } else if (ComboBall::IsCross(curBallType)) {
            // The flight keeps the time of the first landing point: the edge ball is a surprise.
            landing.x = Random::Range(0, 2) == 1 ? BoundWidth[0] : BoundWidth[1];
        }
    }

    const Vec3 apex{(from.x + landing.x) / 2, Random::Range(-1.f, BallHeight), (from.z + landing.z) / 2};
    Ref<GamePlayManager> self(this);
    StartFlight(apex, landing, duration, BallPlayerScale).OnComplete([self] {
        if (GamePlayManager* game = self.Get()) game->OnPlayerLose();
    });

    Spin(Ball.Get());
    if (auto* ball = Ball->GetComponent<::Ball>()) ball->CircleBall();
    if (::BotController* bot = BotController.Get()) bot->HitBall(curScore);
}

void GamePlayManager::PlayerRandomBall() {
    isReadyTriggerBall = false;
    if (!Ball || !Cat || !CatPos) return;
    const BotAngryState& angry = RemoteSettings::InForce().BotAngry;

    // The cat's next serves: a new special once the safe start is over and none runs, else maybe angry.
    if (curScoreRound < safeBall || curBallTypeCount > 0) {
        if (CheckBotAngry(true)) botAngryCount = angry.AngryCount;
    } else {
        botAngryCount = 0;
        curBallType = ballTypes.empty() ? ComboBallType::Normal
                                        : ballTypes[Random::Range(0, static_cast<int>(ballTypes.size()))];
        curBallTypeCount = ComboBall::Length(curBallType);
    }

    if (botAngryCount <= 0 && (curBallTypeCount <= 0 || curBallType == ComboBallType::Normal)) {
        StopEmoticon();
    } else if (!sqEmoticon.IsActive()) {
        if (GameObject* emo = CatAngryEmo.Get()) {
            emo->SetActive(true);
            Transform* t = emo->transform();
            // The mark tells the cat is angry; its throb only decorates.
            if (Motion::Enabled())
                sqEmoticon = Tweens::CreateSequence()
                                 .Append(Tweens::ScaleTo(t, 0.6f, 0.5f))
                                 .Append(Tweens::ScaleTo(t, 0.5f, 0.5f))
                                 .SetLoops(-1)
                                 .SetTarget(emo);
        }
    }

    Haptic(true);
    Sound(SoundName::HitNear);

    const bool setEnd = CurGameMode == GameMode::Ranking && CheckEndRound();
    Transform* cat = Cat->transform();
    const float catX = cat->position().x;
    const float homeX = BotController ? BotController->BotDefaultPos().x : catX;
    float targetX = 1.0f;
    if (setEnd) {
        targetX = catX >= 0 ? -0.5f : 0.5f;
    } else if (curBallTypeCount >= 1) {
        if (ComboBall::IsCross(curBallType)) {
            if (catX >= 0) targetX = -1.0f;
        } else {
            targetX = homeX;
        }
    } else {
        const int every = angry.BallRandomBotPos;
        const bool due = every != 0 && curScore % every == 0;
        if (due && Random::Range(0, 100) < angry.BallRandomPosPercent) targetX = Random::Range(-1.f, 1.f);
        else targetX = homeX;
    }

    const float shift = catX - targetX;
    const Vec3 hit = CatPos->position();
    const Vec3 landing{hit.x - shift, hit.y, hit.z};
    const Vec3 from = Ball->transform()->position();
    const Vec3 apex{(from.x + landing.x) / 2, std::max(from.y, Random::Range(-1.f, BallHeight)), (from.z + landing.z) / 2};
    const float duration = FlightTime(from, landing);

    Sequence flight = StartFlight(apex, landing, duration, BallCatScale);
    if (GameObject* racket = CatTennis.Get()) {
        Transform* t = racket->transform();
        // The cat's racket swings back and comes forward as the ball arrives. A very quick
        // return squeezes both moves into its flight, so the flight never grows longer.
        flight.Insert(0, Tweens::LocalRotateTo(t, kRacketWoundUp, std::min(kRacketWindUpSeconds, duration))
                             .SetEase(Ease::Linear));
        if (duration >= kRacketBackSwingSeconds)
            flight.Insert(duration - kRacketBackSwingSeconds,
                          Tweens::LocalRotateTo(t, Vec3::zero(), kRacketBackSwingSeconds).SetEase(Ease::Linear));
        else
            flight.Insert(0, Tweens::LocalRotateTo(t, Vec3::zero(), duration).SetEase(Ease::Linear));
    }
    // At the set's end the cat runs the other way, so the winning ball passes it.
    if (shift != 0) flight.Insert(0, Tweens::MoveX(cat, setEnd ? -targetX : targetX, kCatRunSeconds).SetEase(Ease::Linear));

    if (::BotController* bot = BotController.Get()) bot->BeforeHitBall();
    Ref<GamePlayManager> self(this);
    flight.OnComplete([self] {
        GamePlayManager* game = self.Get();
        if (!game) return;
        if (game->CurGameMode == GameMode::Ranking && game->CheckEndRound()) game->RankingEndRound(true);
        else game->CatRandomBall();
    });

    Spin(Ball.Get());
}
