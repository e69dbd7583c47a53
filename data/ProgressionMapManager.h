#pragma once
// The progression map: the run-time ladder (the authored entries whose catalogue item is earned by
// progression), and the player's walk along it. The player's position lives in the profile
// (UserProgressionData); levels shown to the player are ladder positions + 1.
#include <memory>
#include <string>

#include "core/SingletonMono.h"
#include "data/ProgressionDataConfig.h"
#include "data/ShopDataConfig.h"
#include "platform/engine/Event.h"

class UserDataService;
class UserProgressionData;

class ProgressionMapManager : public SingletonMono<ProgressionMapManager> {
public:
    static inline const std::string BALL_TYPE = "ball";
    static inline const std::string RACKET_TYPE = "racket";
    static inline const std::string OPPONENT_TYPE = "opponent";
    static inline const std::string GAME_MODE_TYPE = "gamemode";
    static inline const std::string UNLOCK_TYPE_VIDEO_ADS = "VideoAds";
    static inline const std::string UNLOCK_TYPE_FREE = "Free";

    // Set with the service; left empty, Init takes the configuration service's catalogue (or the
    // shipped one) and the shipped table.
    std::shared_ptr<::ProgressionDataConfig> ProgressionDataConfig;
    std::shared_ptr<::ShopDataConfig> ShopDataConfig;
    bool IsFinish = false;

    // The ladder announces the level the player starts or passes (1-based); analytics, which sits
    // above the tables, listens and sends the level events.
    static inline Event<int> levelStarted;
    static inline Event<int> levelPassed;

    // The run-time ladder built by Init.
    const ::ProgressionData& ProgressionData() const { return progressionData; }

    // Builds the ladder and brings the player's position up to date; after the profile is loaded.
    void Init();

    // The entry at the profile's CurIndex; nullptr past the end (or without a profile).
    const ProgressUnlockInOrder* CurrentItemProgression() const;
    // The same on the map in the scene; nullptr without one.
    static const ProgressUnlockInOrder* CurrentStep() {
        ProgressionMapManager* map = instance();
        return map ? map->CurrentItemProgression() : nullptr;
    }
    void UpdateCurrentReqire(int requireValue, int maxRequire, bool isRefresh);
    bool IsProgressionCompleted() const;
    void Refresh();
    void CheckPassProgression();
    void UpdateCurrentProgressionCompleted();
    bool NextProgression(int nextIndex);

    // 1 + the position of the first entry with that type and id; -1 when none.
    int GetItemLevelUnlock(const std::string& type, const std::string& id) const;
    // "Locked", or "Unlock at level N" ("Unlock at \nlevel N" with split).
    std::string GetTextUnlockLevel(const std::string& type, const std::string& id, bool split) const;

    // The ladder of a table over a catalogue: entries whose item exists and is a Progression item,
    // labelled with their table position.
    static ::ProgressionData BuildLadder(const ::ProgressionDataConfig& table, const ::ShopDataConfig& shop);

private:
    UserProgressionData* Progress() const;
    bool Owns(UserDataService& profile, const ProgressUnlockInOrder& e) const;

    ::ProgressionData progressionData;
};
