// Ranking sets: a set is won by reaching its target of returns and lost by a miss; the match is
// best of the sets and stops as soon as it is decided. Between sets the banner shows the result,
// the cat goes home, and the next touch starts the next set.
#include "audio/AudioController.h"
#include "data/RemoteSettings.h"
#include "gameplay/BotController.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/Debug.h"
#include "profile/UserDataService.h"
#include "ui/hud/UIGamePlay.h"

// True once the current set's returns reach its target: with a target of 5, the fifth return ends
// it. Nothing is changed here, so it can be asked twice for one winning return, first when the
// ball is hit and again when that flight lands. A round index outside the list never ends a set.
bool GamePlayManager::CheckEndRound() {
    if (curRound < 0 || curRound >= static_cast<int>(ballRounds.size())) return false;
    if (curScoreRound < ballRounds[curRound]) return false;
    Debug::LogError("CheckEndRound:: EndRound: " + std::to_string(curRound));
    return true;
}

void GamePlayManager::RankingEndRound(bool isWin) {
    if (isWin) {
        ++curWinRound;
        Sound(SoundName::Win);
        if (GameObject* ball = Ball.Get()) ball->SetActive(false);
    }
    const float sets = static_cast<float>(ballRounds.size());
    const float half = sets * 0.5f;
    // curRound counts from zero, so the set that just ended is included.
    const int played = curRound + 1;
    const bool matchWon = half < static_cast<float>(curWinRound);
    // With three sets half is 1.5. Two wins exceed it and win the match; two losses end it too,
    // because played is 2 and even curWinRound + 1 is only 1.
    const bool over = matchWon || played >= static_cast<int>(ballRounds.size()) ||
                      (half < static_cast<float>(played) && half > static_cast<float>(curWinRound + 1));

    ::UIGamePlay* hud = UIGamePlay.Get();
    if (over) {
        sqGamePlay.Kill();
        if (GameObject* ball = Ball.Get()) ball->SetActive(false);
        auto end = ThisGame([](GamePlayManager& game) { game.OnEndGame(); });
        if (!hud) return end();
        hud->ShowRankingStatus(matchWon ? " YOU WIN" : "YOU LOSE", matchWon ? ::UIGamePlay::kGreen : ::UIGamePlay::kRed,
                               curRound, matchWon, end);
        return;
    }
    // curRound still names the finished set while its banner shows; NextSet advances it
    // afterwards.
    auto next = ThisGame([](GamePlayManager& game) { game.NextSet(); });
    if (!hud) return next();
    hud->ShowRankingStatus(isWin ? " SET WIN" : "SET LOSE", isWin ? ::UIGamePlay::kGreen : ::UIGamePlay::kRed, curRound,
                           isWin, next);
}

void GamePlayManager::NextSet() {
    if (::BotController* bot = BotController.Get()) bot->Reset();
    StopEmoticon();
    botAngryCount = 0;
    ++curRound;
    // The percentage shortens flights in FlightTime: 20 leaves 80% of the base time. A set beyond
    // the end of the list keeps the previous speed.
    if (curRound < static_cast<int>(ballSpeedRounds.size())) curBallSpeedPlus = ballSpeedRounds[curRound];
    curScoreRound = 0;
    curBallTypeCount = 0;
    if (::UIGamePlay* hud = UIGamePlay.Get()) {
        // The total score carries on across sets; only the set's own count returns to zero.
        hud->SetScore(curScore);
        hud->SetRankingScore(0);
        hud->SetRankingRound(curRound + 1);
    }

    auto play = ThisGame([](GamePlayManager& game) {
        if (GameObject* ball = game.Ball.Get()) ball->SetActive(true);
        if (::PlayerController* racket = game.PlayerController.Get()) racket->ResetStart();
    });
    const FirebaseConfig& config = RemoteSettings::InForce();
    UserDataService* profile = UserDataService::instance();
    const int played = profile ? profile->UserPlayedCount() : 0;
    // curRound has already advanced, so 1 means the first set has just ended.
    const bool placement = (curRound == 1 && config.inter_show_placement.ranking_set1) ||
                           (curRound == 2 && config.inter_show_placement.ranking_set2);
    if (played >= config.inter_ad_show_level && placement) ShowInterstitial(play);
    else play();
}
