#pragma once
// Gameplay and progression events. Most come twice on the player's first day: the plain event and
// a "d0_" form; the first day is any moment less than one day after the first run.
#include <string>

class FireEventManager {
public:
    static void UnlockBallItem(const std::string& id);
    static void UnlockBacketItem(const std::string& id);
    static void UnlockBallNow(const std::string& id);
    static void UnlockBacketNow(const std::string& id);
    static void UnlockBallOffer(const std::string& id);
    static void UnlockBacketOffer(const std::string& id);
    static void UnlockGamePlayNow(const std::string& id);
    static void PlayGame(int playedCount);
    static void PlayGame(const std::string& gamePlayName);
    static void TimePlayed(int timePlay);
    static void StartLevel(int level);
    static void PassLevel(int level);

    static constexpr double kFirstDayLength = 1.0;  // days
    // Read from the profile service; false when there is none.
    static bool IsFirstDay();
};
