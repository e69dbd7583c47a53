/*
 * Builds event names from gameplay facts and hands them to the AnalyticService router through the
 * two Send helpers. Ids, levels and times become part of the name itself; the play count alone
 * travels as a parameter. Where a "d0_" form exists it is sent before the plain one.
 */
#include "analytics/FireEventManager.h"

#include "analytics/AnalyticService.h"
#include "profile/UserDataService.h"

namespace {

// With no router instance the event is dropped silently, so gameplay code can call these methods
// at any time.
void Send(const std::string& name, const EventParams* params, ANALYTIC_MODULE module) {
    if (AnalyticService* router = AnalyticService::instance()) router->LogEvent(name, params, module);
}

void Send(const std::string& name) { Send(name, nullptr, ANALYTIC_MODULE::FIREBASE); }

}  // namespace

bool FireEventManager::IsFirstDay() {
    UserDataService* profile = UserDataService::instance();
    // The comparison is strict: 0.99 days still counts as the first day, exactly 1.0 does not.
    return profile && profile->DayUserPlayed() < kFirstDayLength;
}

void FireEventManager::UnlockBallItem(const std::string& id) { Send("unlock_ball_" + id); }
void FireEventManager::UnlockBacketItem(const std::string& id) { Send("unlock_backet_" + id); }
void FireEventManager::UnlockBallNow(const std::string& id) { Send("unlock_ball_now_" + id); }
void FireEventManager::UnlockBacketNow(const std::string& id) { Send("unlock_backet_now_" + id); }
void FireEventManager::UnlockBallOffer(const std::string& id) { Send("unlock_ball_offer_" + id); }
void FireEventManager::UnlockBacketOffer(const std::string& id) { Send("unlock_backet_offer_" + id); }
void FireEventManager::UnlockGamePlayNow(const std::string& id) { Send("unlock_gameplay_now_" + id); }

void FireEventManager::PlayGame(int playedCount) {
    const EventParams params{{"count", playedCount}};
    if (IsFirstDay()) Send("d0_playgame", &params, ANALYTIC_MODULE::FIREBASE);
    Send("playgame", &params, ANALYTIC_MODULE::FIREBASE);
}

void FireEventManager::PlayGame(const std::string& gamePlayName) {
    if (IsFirstDay()) Send("d0_playgame_" + gamePlayName);
    Send("playgame_" + gamePlayName);
}

// Each distinct value makes its own event name: 30 gives "timeplayed_30".
void FireEventManager::TimePlayed(int timePlay) {
    if (IsFirstDay()) Send("d0_timeplayed_" + std::to_string(timePlay));
    Send("timeplayed_" + std::to_string(timePlay));
}

// The two forms go to different back ends. On the first day level 5 sends "d0_start_level_5" with
// FIREBASE, then "start_level_5" with FIREBASE_APPSFLYER.
void FireEventManager::StartLevel(int level) {
    if (IsFirstDay()) Send("d0_start_level_" + std::to_string(level));
    Send("start_level_" + std::to_string(level), nullptr, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
}

void FireEventManager::PassLevel(int level) {
    if (IsFirstDay()) Send("d0_pass_level_" + std::to_string(level));
    Send("pass_level_" + std::to_string(level), nullptr, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
}
