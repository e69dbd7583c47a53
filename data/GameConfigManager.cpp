#include "data/GameConfigManager.h"

#include <exception>

#include "data/DataAssets.h"
#include "data/ShopTables.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Settings.h"
#include "platform/engine/WebRequest.h"

namespace {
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
}  // namespace

void GameConfigManager::Awake() {
    SingletonMono<GameConfigManager>::Awake();
    if (!gameObject()->IsAlive()) return;  // a second copy, on its way out
    if (!ShopData) ShopData = DataAssets::LoadShop();
    if (!GameData) GameData = DataAssets::LoadGameData();
}

std::string GameConfigManager::GetGoogleSheetLink(const std::string& idsheet, const std::string& idgid) {
    if (!OnlyChars(idsheet, false) || !OnlyChars(idgid, true)) {
        Debug::LogError("GameConfigManager: the sheet id or gid setting is not valid");
        return {};
    }
    std::string base = Settings::GetString("sheet_base_url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) {
        // No host named: the download is not configured and the opponents stay as they are.
        Debug::Log("Sheet download not configured: sheet_base_url is empty");
        return {};
    }
    return fmt::format("{0}/spreadsheets/d/{1}/export?format=csv&id={1}&gid={2}", base, idsheet, idgid);
}

bool GameConfigManager::IsUsableBehaviorSheet(const ShopDataConfig& shop, std::string_view csv) {
    const size_t eol = csv.find('\n');
    const std::string_view header = csv.substr(0, eol);
    bool hasId = false;
    size_t start = 0;
    while (start <= header.size()) {
        const size_t comma = header.find(',', start);
        if (TinyReader::Trim(header.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)) == "Id")
            hasId = true;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (!hasId) return false;
    auto rows = TinyReader::Load<ShopOpponentData>(csv, ',');
    if (!rows) return false;
    for (const ShopOpponentData& row : *rows)
        if (shop.GetOpponentBuyId(row.Id)) return true;
    return false;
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
        co_await GetTextRoutine(url, [this](bool success, const std::string& text) {
            if (!success || !ShopData) return;
            if (!IsUsableBehaviorSheet(*ShopData, text)) {
                Debug::LogError("GameConfigManager: the downloaded sheet is not an opponent table; the opponents stay as they are");
                return;
            }
            ShopData->LoadCharacterBehaviorDatas(text);
        });
    }
    Debug::LogError("Finish Load All Config");
    Call(onDownloadCompleted);
}

Coroutine GameConfigManager::GetTextRoutine(std::string url, std::function<void(bool, const std::string&)> onResultCallback) {
    std::shared_ptr<WebRequestOperation> request = WebRequest::Get(url);
    co_await request;
    // Copied out so the request can go before the callback runs, whatever the callback does.
    const bool failed = request->result == WebRequestOperation::Result::ConnectionError ||
                        request->result == WebRequestOperation::Result::ProtocolError;
    std::string body = failed ? request->error : std::move(request->text);
    request.reset();
    if (failed) Debug::Log(body);
    Call(onResultCallback, !failed, body);
}
