/*
 * Reads and changes the player's profile record, and keeps a started-games counter and a first-run
 * date under separate preference keys. Changes to the record stay in memory: a method that alters
 * it calls SetDirty, and the base class's Save writes it later. The counter and the date are
 * flushed to the store at once. Methods that touch the record use userData without a check, so it
 * must be loaded or created first.
 */
#include "profile/UserDataService.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/engine/Random.h"
#include "profile/ProfileTables.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool AddOnce(std::vector<std::string>& list, const std::string& id) {
    if (Contains(list, id)) return false;
    list.push_back(id);
    return true;
}

}  // namespace

int UserDataService::UserPlayedCount() {
    // A negative cache means the count has not been read yet; a negative stored count is raised to
    // 0, so one read is enough to fill the cache.
    if (userPlayedCount < 0) userPlayedCount = std::max(0, PlayerPrefs::GetInt(USER_PLAYED_COUNT, 0));
    return userPlayedCount;
}

void UserDataService::UserPlayedCount(int value) {
    userPlayedCount = value;
    PlayerPrefs::SetInt(USER_PLAYED_COUNT, value);
    PlayerPrefs::Save();
}

// The first run remembers the exact time but stores only the date, so the result shifts after a
// restart: a first run at 18:00 UTC, asked at 06:00 the next day, gives 0.5 in that session and
// 1.25 in a later one.
double UserDataService::DayUserPlayed() {
    const CivilTime now = WallClock::UtcNow();
    if (!PlayerPrefs::HasKey(DAY_USER_PLAYED)) {
        dateUserLogined = now;
        PlayerPrefs::SetString(DAY_USER_PLAYED, now.DateText());
        PlayerPrefs::Save();
    }
    if (!dateUserLogined) {
        const std::string text = PlayerPrefs::GetString(DAY_USER_PLAYED, now.DateText());
        if (auto date = CivilTime::ParseDate(text)) {
            dateUserLogined = *date;
        } else {
            // Counts as today; the stored text stays as it is.
            Debug::LogError("[Profile] " + DAY_USER_PLAYED + " holds no date (\"" + text + "\"); counting from now");
            dateUserLogined = now;
        }
    }
    const double days = now.DaysSince(*dateUserLogined);
    Debug::Log(fmt::format("====> DayUserPlayed:: {}", days));
    return days;
}

int UserDataService::GetGameScore(const std::string& gameName) const {
    for (const auto& entry : userData->UserLeaderboardDatas)
        if (entry.GameName == gameName) return entry.Score;
    return 0;
}

bool UserDataService::SetGameScore(const std::string& gameName, int score) {
    for (auto& entry : userData->UserLeaderboardDatas) {
        if (entry.GameName != gameName) continue;
        // Only a higher score replaces the stored one: with 12 stored, 12 returns false and 13 is
        // kept.
        if (entry.Score >= score) return false;
        entry.Score = score;
        SetDirty();
        return true;
    }
    userData->UserLeaderboardDatas.push_back({gameName, score});
    SetDirty();
    return true;
}

bool UserDataService::IsBallUnlocked(const std::string& id) const { return Contains(userData->BallsUnlocked, id); }
bool UserDataService::IsRacketUnlocked(const std::string& id) const { return Contains(userData->CracketsUnlocked, id); }
bool UserDataService::IsOpponentUnlocked(const std::string& id) const { return Contains(userData->OpponentUnlocked, id); }

void UserDataService::UnlockBall(const std::string& id) {
    if (AddOnce(userData->BallsUnlocked, id)) SetDirty();
}
void UserDataService::UnlockRacket(const std::string& id) {
    if (AddOnce(userData->CracketsUnlocked, id)) SetDirty();
}
void UserDataService::UnlockOpponent(const std::string& id) {
    if (AddOnce(userData->OpponentUnlocked, id)) SetDirty();
}

bool UserDataService::IsPassProgression(const std::string& type, const std::string& id) const {
    for (const auto& pass : userData->UserProgressionData.PassProgressionDatas)
        if (pass.Type == type && pass.Id == id) return true;
    return false;
}

void UserDataService::PassProgression(const std::string& type, const std::string& id) {
    if (IsPassProgression(type, id)) return;
    userData->UserProgressionData.PassProgressionDatas.push_back({type, id});
    SetDirty();
}

void UserDataService::UpdateUserProgressionScore(int score, int require) {
    auto& progression = userData->UserProgressionData;
    // Summed in 64 bits so that a large score cannot overflow before the clamp. With CurRequire 8
    // and require 10, a score of 5 stops at 10 and -20 stops at 0; a negative require counts as 0.
    const long long sum = static_cast<long long>(progression.CurRequire) + score;
    progression.CurRequire = static_cast<int>(std::clamp<long long>(sum, 0, std::max(require, 0)));
    SetDirty();
}

void UserDataService::UpdateRanking(bool isWin, int rank, int star) {
    auto& ranking = userData->UserRankingData;
    ranking.CurRank = std::max(rank, 0);
    ranking.CurStar = std::clamp(star, UserRankingData::kMinStar, UserRankingData::kMaxStar);
    // WinLose is a signed streak that starts over when the result changes: from 3, a loss gives
    // -1, a second loss -2, and a win after that 1.
    if (isWin) ranking.WinLose = ranking.WinLose > 0 ? ranking.WinLose + 1 : 1;
    else ranking.WinLose = ranking.WinLose < 0 ? ranking.WinLose - 1 : -1;
    (isWin ? ranking.Win : ranking.Lose) += 1;
    SetDirty();
}

std::pair<ShopItemType, std::string> UserDataService::GetRandomItemLock() const {
    std::vector<std::pair<ShopItemType, std::string>> locked;
    if (ProfileTables::lockableItems)
        for (auto& item : ProfileTables::lockableItems())
            if (!(item.first == ShopItemType::Ball ? IsBallUnlocked(item.second) : IsRacketUnlocked(item.second)))
                locked.push_back(std::move(item));
    // An empty id means there is nothing left to unlock; callers must test the id, since Ball is
    // also a real answer.
    if (locked.empty()) return {ShopItemType::Ball, ""};
    return locked[Random::Range(0, static_cast<int>(locked.size()))];
}
