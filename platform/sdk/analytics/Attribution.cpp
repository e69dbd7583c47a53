/*
 * Keeps one device identifier per installation and passes events to AnalyticsRecorder under the
 * "attribution" sink. The identifier is looked for in memory, then in a file in the data folder,
 * and is generated when neither has a usable one. The cached identifier and the ad-revenue flag
 * are process-wide statics; sending events depends on neither.
 */
#include "platform/sdk/analytics/Attribution.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "platform/engine/DataFolder.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"

namespace {

bool& adRevenueStarted() {
    static bool started = false;
    return started;
}

std::string& cachedId() {
    static std::string id;
    return id;
}

// Wide enough for what GetDeviceId writes: 13 digits of milliseconds, a dash and 19 digits make 33
// characters. An empty line fails, so a new identifier is made.
bool LooksLikeId(const std::string& s) {
    if (s.size() < 10 || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

Json ToJson(const Attribution::TextMap& values) {
    Json j = Json::object();
    for (const auto& [k, v] : values) j[k] = v;
    return j;
}

}  // namespace

std::string Attribution::GetDeviceId() {
    std::string& id = cachedId();
    if (!id.empty()) return id;
    const auto file = DataFolder::Path() / "attribution_id";
    if (std::ifstream in{file}; in) {
        std::string stored;
        std::getline(in, stored);
        if (LooksLikeId(stored)) return id = stored;
    }
    // Its own generator: the game's shared, seedable one must not be disturbed by this.
    std::random_device rd;
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    // The modulo keeps the number below 10^19, so it fits the 19 digits the format pads to; a full
    // 64-bit value can need 20.
    const uint64_t r = (static_cast<uint64_t>(rd()) << 32 | rd()) % 10000000000000000000ull;
    id = fmt::format("{}-{:019}", millis, r);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream{file} << id << '\n';
    return id;
}

void Attribution::SendEvent(const std::string& name, const TextMap& values) {
    AnalyticsRecorder::Record("attribution", name, ToJson(values));
}

void Attribution::LogAdRevenue(const std::string& monetizationNetwork, int mediationNetwork, double revenue,
                               const std::string& currency, const TextMap& additional) {
    Json params = Json::object();
    params["monetization_network"] = monetizationNetwork;
    params["mediation_network"] = mediationNetwork;
    params["revenue"] = revenue;
    params["currency"] = currency;
    // Applied last, so an additional entry named like a fixed one, such as "currency", replaces
    // it.
    for (const auto& [k, v] : additional) params[k] = v;
    AnalyticsRecorder::Record("attribution", "ad_revenue", std::move(params));
}

void Attribution::StartAdRevenue() { adRevenueStarted() = true; }
bool Attribution::IsAdRevenueStarted() { return adRevenueStarted(); }

void Attribution::ResetForTests() {
    cachedId().clear();
    adRevenueStarted() = false;
}
