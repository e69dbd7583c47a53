/*
 * Filters the authored table into the run-time ladder and moves the player along it. Init must run
 * first: it builds the ladder, repairs the stored position and refreshes. After that, points go to
 * the profile through UpdateCurrentReqire, and Refresh compares them with the current entry's
 * Require, rewards and marks the entry, then lets NextProgression find the next one the player
 * does not own. The position and points live in the profile, while the ladder and IsFinish live
 * here.
 */
#include "data/ProgressionMapManager.h"

#include <fmt/format.h>

#include "data/DataAssets.h"
#include "data/GameConfigManager.h"
#include "platform/engine/Debug.h"
#include "profile/UserDataService.h"

::ProgressionData ProgressionMapManager::BuildLadder(const ::ProgressionDataConfig& table, const ::ShopDataConfig& shop) {
    ::ProgressionData ladder;
    ladder.RequireForNext = table.Data.RequireForNext;
    const auto& entries = table.Data.ListProgressUnlockInOrder;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ProgressUnlockInOrder& e = entries[i];
        // Skipped entries still use up a table position but no ladder position. If the second of
        // three entries is dropped, the ladder holds labels "1" and "3" at indexes 0 and 1, shown
        // to the player as levels 1 and 2.
        if (e.Type.empty()) continue;
        const ShopItemData* item = nullptr;
        if (e.Type == BALL_TYPE) item = shop.GetBallById(e.Id);
        else if (e.Type == RACKET_TYPE) item = shop.GetRacketById(e.Id);
        else if (e.Type == OPPONENT_TYPE) item = shop.GetOpponentBuyId(e.Id);
        // An entry of another type, "gamemode" included, leaves item null and is dropped here
        // along with unknown Ids.
        if (!item || item->UnlockType != ShopUnlockType::Progression) continue;
        ladder.ListProgressUnlockInOrder.push_back({std::to_string(i + 1), e.Id, e.Type, e.Require, e.UnlockType});
    }
    return ladder;
}

// Points into the live profile, so writes through it change the player's stored progress; callers
// must handle null.
UserProgressionData* ProgressionMapManager::Progress() const {
    UserData* user = UserDataService::Current();
    return user ? &user->UserProgressionData : nullptr;
}

bool ProgressionMapManager::Owns(UserDataService& profile, const ProgressUnlockInOrder& e) const {
    if (e.Type == BALL_TYPE) return profile.IsBallUnlocked(e.Id);
    if (e.Type == RACKET_TYPE) return profile.IsRacketUnlocked(e.Id);
    if (e.Type == OPPONENT_TYPE) return profile.IsOpponentUnlocked(e.Id);
    // A type without an ownership check counts as not owned, so NextProgression would stop at it
    // rather than skip it.
    return false;
}

void ProgressionMapManager::Init() {
    // Inside this class the plain names ShopDataConfig and ProgressionDataConfig mean the members;
    // the types need the leading "::".
    if (!ShopDataConfig) {
        GameConfigManager* config = GameConfigManager::instance();
        ShopDataConfig = config && config->ShopData ? config->ShopData : DataAssets::LoadShop();
    }
    if (!ProgressionDataConfig) ProgressionDataConfig = DataAssets::LoadProgression();
    // Needs both assets, so it follows the fallbacks above. The ladder is a copy: later changes to
    // the table or catalogue reach it at the next Init.
    progressionData = BuildLadder(*ProgressionDataConfig, *ShopDataConfig);

    UserDataService* profile = UserDataService::instance();
    UserProgressionData* p = Progress();
    if (!profile || !p) {
        Debug::LogError("ProgressionMapManager: Init without a profile");
        IsFinish = progressionData.ListProgressUnlockInOrder.empty();
        return;
    }
    // A stored profile can carry anything; a negative position reads as the start of the ladder.
    if (p->CurIndex < 0) {
        Debug::LogWarning(fmt::format("ProgressionMapManager: stored CurIndex {} read as 0", p->CurIndex));
        p->CurIndex = 0;
    }
    // Runs before Refresh, so the entries behind the stored position are marked before the
    // position can move on.
    CheckPassProgression();
    Refresh();
    // NextProgression announces the levels it moves to; a new player's first level is announced
    // here instead.
    if (profile->IsNewUser()) levelStarted.Invoke(1);
}

const ProgressUnlockInOrder* ProgressionMapManager::CurrentItemProgression() const {
    const UserProgressionData* p = Progress();
    const auto& list = progressionData.ListProgressUnlockInOrder;
    if (!p || p->CurIndex < 0 || p->CurIndex >= static_cast<int>(list.size())) return nullptr;
    // The pointer leads into the ladder and is good until Init rebuilds it.
    return &list[p->CurIndex];
}

void ProgressionMapManager::UpdateCurrentReqire(int requireValue, int maxRequire, bool isRefresh) {
    if (IsFinish) return;
    UserDataService* profile = UserDataService::instance();
    if (!profile) return;
    // The profile service does the scoring with maxRequire. Without isRefresh, a completed entry
    // is noticed at the next Refresh.
    profile->UpdateUserProgressionScore(requireValue, maxRequire);
    if (isRefresh) Refresh();
}

bool ProgressionMapManager::IsProgressionCompleted() const {
    const UserProgressionData* p = Progress();
    const ProgressUnlockInOrder* e = CurrentItemProgression();
    // Reaching Require exactly is enough: with Require 5, 4 points do not complete the entry and 5
    // do.
    return p && e && p->CurRequire >= e->Require;
}

void ProgressionMapManager::Refresh() {
    const UserProgressionData* p = Progress();
    IsFinish = !p || p->CurIndex >= static_cast<int>(progressionData.ListProgressUnlockInOrder.size());
    if (!IsFinish && IsProgressionCompleted()) {
        // Must come before NextProgression, because it takes the entry and level from the position
        // that call overwrites.
        UpdateCurrentProgressionCompleted();
        NextProgression(p->CurIndex + 1);
    }
}

void ProgressionMapManager::CheckPassProgression() {
    UserDataService* profile = UserDataService::instance();
    const UserProgressionData* p = Progress();
    if (!profile || !p) return;
    const auto& list = progressionData.ListProgressUnlockInOrder;
    // The current entry is left out: CurIndex 3 covers entries 0, 1 and 2. The second bound guards
    // against a stored position beyond a ladder that is now shorter.
    for (int i = 0; i < p->CurIndex && i < static_cast<int>(list.size()); ++i) {
        if (profile->IsPassProgression(list[i].Type, list[i].Id)) continue;
        profile->PassProgression(list[i].Type, list[i].Id);
        profile->SetDirty();
    }
}

void ProgressionMapManager::UpdateCurrentProgressionCompleted() {
    UserDataService* profile = UserDataService::instance();
    const ProgressUnlockInOrder* e = CurrentItemProgression();
    if (!profile || !e) return;
    // Other unlock types get no item here; the entry is still marked as passed below, and the item
    // stays unowned until something else unlocks it.
    if (e->UnlockType == UNLOCK_TYPE_FREE) {
        if (e->Type == BALL_TYPE) profile->UnlockBall(e->Id);
        else if (e->Type == RACKET_TYPE) profile->UnlockRacket(e->Id);
        else if (e->Type == OPPONENT_TYPE) profile->UnlockOpponent(e->Id);
    }
    profile->PassProgression(e->Type, e->Id);
    profile->Save(false);
    levelPassed.Invoke(profile->UserData()->UserProgressionData.CurLevel);
}

bool ProgressionMapManager::NextProgression(int nextIndex) {
    UserDataService* profile = UserDataService::instance();
    UserProgressionData* p = Progress();
    if (!profile || !p) return false;
    const auto& list = progressionData.ListProgressUnlockInOrder;
    // Walks over entries already owned, marking each as passed and announcing it, until one is not
    // owned or the ladder ends. From nextIndex 2, with entry 2 owned and entry 3 not, level 3 is
    // announced as passed and the player lands on index 3, level 4.
    while (true) {
        if (nextIndex < 0) nextIndex = 0;
        if (nextIndex >= static_cast<int>(list.size())) {
            IsFinish = true;
            return false;
        }
        const ProgressUnlockInOrder& e = list[nextIndex];
        const int level = nextIndex + 1;
        if (Owns(*profile, e)) {
            if (!profile->IsPassProgression(e.Type, e.Id)) {
                profile->PassProgression(e.Type, e.Id);
                profile->SetDirty();
            }
            levelPassed.Invoke(level);
            nextIndex = level;
            continue;
        }
        p->CurIndex = nextIndex;
        p->CurLevel = level;
        // Points beyond the previous entry's Require are not carried over.
        p->CurRequire = 0;
        // The new position is written and saved before the event, so listeners already see the new
        // level in the profile.
        profile->Save(true);
        levelStarted.Invoke(level);
        return true;
    }
}

int ProgressionMapManager::GetItemLevelUnlock(const std::string& type, const std::string& id) const {
    const auto& list = progressionData.ListProgressUnlockInOrder;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Type == type && list[i].Id == id) return static_cast<int>(i) + 1;
    // Callers test for a level below 1, which real levels never have as they start at 1.
    return -1;
}

std::string ProgressionMapManager::GetTextUnlockLevel(const std::string& type, const std::string& id, bool split) const {
    const int level = GetItemLevelUnlock(type, id);
    if (level < 1) return "Locked";
    return split ? fmt::format("Unlock at \nlevel {0}", level) : fmt::format("Unlock at level {0}", level);
}
