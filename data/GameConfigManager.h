#pragma once
// The configuration service: holds the catalogue and the ranking rules every other part reads,
// and can refresh the opponents' behaviour numbers from the developers' shared sheet (CSV export)
// when someone presses a reload control. Nothing downloads at start-up.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonMono.h"
#include "data/GameDataConfig.h"
#include "data/ShopDataConfig.h"
#include "platform/engine/Coroutine.h"

class GameConfigManager : public SingletonMono<GameConfigManager> {
public:
    // Set by the scene; left empty, Awake loads the shipped assets.
    std::shared_ptr<ShopDataConfig> ShopData;
    std::shared_ptr<GameDataConfig> GameData;

    // The catalogue in use; nullptr while there is no service or it holds none.
    static ShopDataConfig* CurrentShop() {
        GameConfigManager* config = instance();
        return config ? config->ShopData.get() : nullptr;
    }
    // The ranking rules in force: the built-in defaults while there is no configuration.
    static const GameUserDataConfig& CurrentRules();
    // The player's place on the catalogue's leaderboard with curRank points: 1 + the rows at or
    // above it; 1 without a catalogue.
    static int LeaderboardPlace(int curRank);

    void Awake() override;

    // Downloads the behaviour sheet, loads it into the catalogue, then calls onDownloadCompleted
    // (also after a failure, so a loading overlay always comes down).
    void GetUrlOnline(std::function<void()> onDownloadCompleted);
    void ReloadAllConfig() { GetUrlOnline(nullptr); }
    // HTTP GET; onResultCallback(true, body) or (false, error text).
    void GetText(const std::string& url, std::function<void(bool, const std::string&)> onResultCallback);

    // The CSV export address of one sheet of a spreadsheet (service base address from the build
    // settings). Empty when an id would change the address's shape (anything but letters, digits,
    // '-' and '_' in the sheet id, anything but digits in the gid).
    static std::string GetGoogleSheetLink(const std::string& idsheet, const std::string& idgid);

    // The rows of a downloaded sheet, read once, when it is an opponent table this catalogue can
    // take: Id and every behaviour column in its header (names and unlock types are optional, the
    // catalogue keeps its own) and at least one row naming a known opponent. Anything else (a sign-in page served with 200, another tab of the sheet) would
    // replace every opponent with junk: nothing, with `why` saying what was wrong.
    static std::optional<std::vector<ShopOpponentData>> ReadBehaviorSheet(const ShopDataConfig& shop,
                                                                          std::string_view csv, std::string& why);

private:
    Coroutine GetUrlOnlineRoutine(std::function<void()> onDownloadCompleted);
    Coroutine GetTextRoutine(std::string url, std::function<void(bool, const std::string&)> onResultCallback);
};
