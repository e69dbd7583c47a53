#pragma once
// The game's profile service: the record's operations (selections live in the record's fields),
// the started-games counter and the first-run date, kept under keys of their own.
#include <optional>
#include <string>
#include <utility>

#include "profile/UserData.h"
#include "profile/UserDataServiceBase.h"
#include "profile/WallClock.h"

#include "profile/ShopItemType.h"

class UserDataService : public UserDataServiceBase<UserDataService, ::UserData> {
public:
    static inline const std::string USER_PLAYED_COUNT = "USER_PLAYED_COUNT";
    static inline const std::string DAY_USER_PLAYED = "DAY_USER_PLAYED";

    // The profile record in use; nullptr while there is no service or it has no record yet.
    static ::UserData* Current() {
        UserDataService* service = instance();
        return service ? service->UserData() : nullptr;
    }

    // Play is always treated as running, so the periodic save never writes; the game saves explicitly.
    bool GamePlayIsPlaying() const override { return true; }

    int UserPlayedCount();
    void UserPlayedCount(int value);
    // Days since the first run, with fractions (counted from that day's UTC midnight on later runs).
    double DayUserPlayed();

    int GetGameScore(const std::string& gameName) const;
    bool SetGameScore(const std::string& gameName, int score);

    bool IsBallUnlocked(const std::string& id) const;
    void UnlockBall(const std::string& id);
    bool IsRacketUnlocked(const std::string& id) const;
    void UnlockRacket(const std::string& id);
    bool IsOpponentUnlocked(const std::string& id) const;
    void UnlockOpponent(const std::string& id);

    bool IsPassProgression(const std::string& type, const std::string& id) const;
    void PassProgression(const std::string& type, const std::string& id);
    void UpdateUserProgressionScore(int score, int require);
    void UpdateRanking(bool isWin, int rank, int star);

    std::pair<ShopItemType, std::string> GetRandomItemLock() const;

private:
    int userPlayedCount = -1;
    std::optional<CivilTime> dateUserLogined;
};
