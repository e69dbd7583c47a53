#include "data/GameConfigManager.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "data/DataAssets.h"
#include "data/LeaderboardData.h"
#include "data/ShopTables.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Settings.h"
#include "platform/engine/WebRequest.h"
#include "profile/ProfileTables.h"

namespace {
// Limits what can enter the link: a slash, '&', '?' or space in a setting would change its path or
// query. An empty setting is refused too.
bool OnlyChars(const std::string& s, bool digitsOnly) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
        if (!(digit || (!digitsOnly && letter))) return false;
    }
    return true;
}

// A callback that throws must not unwind through the coroutine step.
template <class F, class... A>
void Call(const F& f, A&&... args) {
    if (!f) return;
    try {
        f(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("GameConfigManager: callback failed: ").append(e.what()));
    }
}

// The profile sits below the tables and reads them through these; each call finds the service
// anew, so a profile made while there is none gets the defaults.
void InstallProfileTables() {
    ProfileTables::rankingBegin = []() -> std::optional<ProfileTables::RankingBegin> {
        const GameConfigManager* config = GameConfigManager::instance();
        if (!config || !config->GameData) return std::nullopt;
        const GameUserDataConfig& rules = config->GameData->GameUserData;
        return ProfileTables::RankingBegin{rules.MyRankBegin, rules.MyStarBegin};
    };
    ProfileTables::lockableItems = [] {
        std::vector<std::pair<ShopItemType, std::string>> items;
        const GameConfigManager* config = GameConfigManager::instance();
        if (!config || !config->ShopData) return items;
        for (const auto& ball : config->ShopData->BallDatas)
            if (ball.UnlockType != ShopUnlockType::Free) items.emplace_back(ShopItemType::Ball, ball.Id);
        for (const auto& racket : config->ShopData->RacketDatas)
            if (racket.UnlockType != ShopUnlockType::Free) items.emplace_back(ShopItemType::Racket, racket.Id);
        return items;
    };
}
}  // namespace

const GameUserDataConfig& GameConfigManager::CurrentRules() {
    static const GameUserDataConfig defaults;
    GameConfigManager* config = instance();
    return config && config->GameData ? config->GameData->GameUserData : defaults;
}

int GameConfigManager::LeaderboardPlace(int curRank) {
    ShopDataConfig* shop = CurrentShop();
    if (!shop) return 1;
    auto board = shop->GetLeaderboard();
    return board ? LeaderboardData::GetPlayerPlace(*board, curRank) : 1;
}

void GameConfigManager::Awake() {
    SingletonMono<GameConfigManager>::Awake();
    if (!gameObject()->IsAlive()) return;  // a second copy, on its way out
    if (!ShopData) ShopData = DataAssets::LoadShop();
    if (!GameData) GameData = DataAssets::LoadGameData();
    InstallProfileTables();
}

std::string GameConfigManager::GetGoogleSheetLink(const std::string& idsheet, const std::string& idgid) {
    if (!OnlyChars(idsheet, false) || !OnlyChars(idgid, true)) {
        Debug::LogError("GameConfigManager: the sheet id or gid setting is not valid");
        return {};
    }
    // Trailing slashes are trimmed because the format below adds its own; a setting made only of
    // slashes ends up empty and counts as not configured.
    std::string base = Settings::GetString("sheet_base_url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) {
        // No host named: the download is not configured and the opponents stay as they are.
        Debug::Log("Sheet download not configured: sheet_base_url is empty");
        return {};
    }
    return fmt::format("{0}/spreadsheets/d/{1}/export?format=csv&id={1}&gid={2}", base, idsheet, idgid);
}

std::optional<std::vector<ShopOpponentData>> GameConfigManager::ReadBehaviorSheet(const ShopDataConfig& shop,
                                                                                 std::string_view csv,
                                                                                 std::string& why) {
    // Id and every behaviour column (Stars onward): only those take effect, so names and unlock
    // types may be left out. A behaviour column left out would zero that number of every opponent.
    const std::vector<std::string> header = TinyReader::Header(csv, ',');
    const std::vector<TinyField<ShopOpponentData>> columns = TinyTable<ShopOpponentData>::Columns();
    const auto stars = std::find_if(columns.begin(), columns.end(), [](const auto& c) { return c.name == "Stars"; });
    std::vector<std::string> required{"Id"};
    for (auto column = stars; column != columns.end(); ++column) required.push_back(column->name);
    std::vector<std::string> missing;
    for (const std::string& name : required)
        if (std::find(header.begin(), header.end(), name) == header.end()) missing.push_back(name);
    if (!missing.empty()) {
        why = fmt::format("its header lacks {}", fmt::join(missing, ", "));
        return std::nullopt;
    }
    auto rows = TinyReader::Load<ShopOpponentData>(csv, ',');
    if (!rows || std::none_of(rows->begin(), rows->end(),
                              [&](const ShopOpponentData& row) { return shop.GetOpponentBuyId(row.Id) != nullptr; })) {
        why = "no row names a known opponent";
        return std::nullopt;
    }
    return rows;
}

void GameConfigManager::GetUrlOnline(std::function<void()> onDownloadCompleted) {
    StartCoroutine(GetUrlOnlineRoutine(std::move(onDownloadCompleted)));
}

void GameConfigManager::GetText(const std::string& url, std::function<void(bool, const std::string&)> onResultCallback) {
    StartCoroutine(GetTextRoutine(url, std::move(onResultCallback)));
}

Coroutine GameConfigManager::GetUrlOnlineRoutine(std::function<void()> onDownloadCompleted) {
    const std::string url = GetGoogleSheetLink(Settings::GetString("sheet_id"), Settings::GetString("sheet_gid"));
    if (url.empty()) {
        co_await NextFrame();  // ends as a failed download does: never inside the caller's call
    } else {
        // The lambda runs inside GetTextRoutine, before this coroutine resumes. Its early returns
        // leave only the lambda, so the completion callback below is still reached.
        co_await GetTextRoutine(url, [this](bool success, const std::string& text) {
            if (!success || !ShopData) return;
            Debug::Log(std::string("PasteFromCSV:: \n").append(text));
            // Read once: the check and the load share the rows, so each bad cell warns once.
            std::string why;
            auto rows = ReadBehaviorSheet(*ShopData, text, why);
            if (!rows) {
                Debug::LogError("GameConfigManager: the downloaded sheet is not an opponent table (" + why +
                                "); the opponents stay as they are");
                return;
            }
            ShopData->LoadCharacterBehaviorDatas(std::move(*rows));
        });
    }
    Debug::LogError("Finish Load All Config");
    Call(onDownloadCompleted);
}

// The url and the callback are taken by value so that they live in the coroutine frame; a
// reference to the caller's string could dangle once the routine suspends.
Coroutine GameConfigManager::GetTextRoutine(std::string url, std::function<void(bool, const std::string&)> onResultCallback) {
    std::shared_ptr<WebRequestOperation> request = WebRequest::Get(url);
    co_await request;
    // Copied out so the request can go before the callback runs, whatever the callback does.
    const bool failed = request->result == WebRequestOperation::Result::ConnectionError ||
                        request->result == WebRequestOperation::Result::ProtocolError;
    // On failure the callback receives the error message in place of the text, so it must look at
    // the bool first.
    std::string body = failed ? request->error : std::move(request->text);
    request.reset();
    if (failed) Debug::Log(body);
    Call(onResultCallback, !failed, body);
}
