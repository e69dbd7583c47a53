/*
 * Runs the remote configuration fetch against a server on the local machine and checks what the
 * manager stores, parses, logs and reports. A test may seed the cached text, sets the server's
 * answer, starts the manager and runs frames until an outcome shows. A good answer replaces the
 * cache; a failed one leaves it in use, and with no cache the text shipped with the game serves.
 * The remote configuration object, the preferences and the completion callback are static state,
 * so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "LoopbackServer.h"
#include "analytics/FirebaseManager.h"
#include "data/FirebaseConfig.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WebRequest.h"
#include "support/EngineFixture.h"

namespace {

const std::string kCache = "CONFIG_FIREBASE_LOCAL";
// Its value of 20 differs from the values the server offers, so the parsed number shows which
// source was used. The text is 28 bytes long, which a later test relies on.
const std::string kCached = R"({"inter_ad_capping_time":20})";

// A configuration with one member nested `depth` arrays deep.
std::string Deep(int depth) {
    // The brackets balance, so the text is well-formed JSON and depth is the sole reason to reject
    // it.
    return R"({"inter_ad_capping_time":30,"deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

class FirebaseManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::UseMemory();
        PlayerPrefs::DeleteAll();
        RemoteConfig::DefaultInstance().Reset();
        RemoteConfig::DefaultInstance().SetUrl(server.url());
        FirebaseManager::onRemoteConfigFetchComplete = [this](bool ok) { hook = ok; };
        manager = GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    }
    void TearDown() override {
        // The callback is static and captures this fixture, so it has to be cleared before the
        // fixture is gone.
        FirebaseManager::onRemoteConfigFetchComplete = nullptr;
        RemoteConfig::DefaultInstance().Reset();
        EngineFixture::TearDown();
    }

    // Frames until the fetch has an outcome and the manager has handled it.
    void RunUntilFetchSettles() {
        // The answer arrives over a real connection, so real time must pass between frames: 20000
        // rounds of at least 1 ms allow 20 seconds or more. Reaching the limit raises no failure
        // here; the checks that follow would show it.
        for (int i = 0; i < 20000; ++i) {
            RunFrames(1);
            if (settled()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        RunFrames(2);
    }
    // A throttled fetch neither completes nor calls the callback, so the log has to be consulted
    // too. An old error left in the captured log would make this true at once.
    bool settled() const {
        return manager->IsRemoteConfigFetchComplete() || hook.has_value() ||
               Logged(LogLevel::Error, "[RemoteConfig] Fetch failed") ||
               Logged(LogLevel::Error, "[RemoteConfig] Fetch throttled");
    }

    LoopbackServer server;
    FirebaseManager* manager = nullptr;
    // Empty until the callback runs, which keeps "not called" apart from "called with false".
    std::optional<bool> hook;
};

TEST_F(FirebaseManagerTest, ASuccessfulFetchIsStoredAndParsed) {
    PlayerPrefs::SetString(kCache, kCached);
    server.Answer(200, R"({"inter_ad_capping_time":30, "inter_show_placement":{"shop_close":false}, "AppId":"9876543210"})");
    manager->Init();
    RunFrames(1);
    EXPECT_TRUE(manager->IsInitialized());
    RunUntilFetchSettles();

    ASSERT_TRUE(manager->IsRemoteConfigFetchComplete());
    EXPECT_EQ(hook, true);
    // The stored text is the answer written out again: the spaces are gone and the members keep
    // their order.
    const std::string expected =
        R"({"inter_ad_capping_time":30,"inter_show_placement":{"shop_close":false},"AppId":"9876543210"})";
    EXPECT_EQ(manager->DefaultsRemoteConfig(), expected);
    EXPECT_EQ(PlayerPrefs::GetString(kCache), expected);
    // The new cache has to be saved already, not just set in memory.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    const FirebaseConfig config = manager->ParseConfig<FirebaseConfig>();
    EXPECT_EQ(config.inter_ad_capping_time, 30);
    EXPECT_EQ(config.AppId, "9876543210");
    EXPECT_FALSE(config.inter_show_placement.training_play);  // replaced, not merged
    EXPECT_TRUE(Logged(LogLevel::Info, "ShowAllConfigs::: " + expected));
}

TEST_F(FirebaseManagerTest, AFailedFetchSaysWhyAndKeepsTheCachedConfiguration) {
    struct Case {
        int status;
        std::string body;
        const char* log;
    };
    const Case cases[] = {
        {500, R"({"inter_ad_capping_time":30})", "[RemoteConfig] Fetch encountered an error. Reason: HTTP status 500"},
        {200, "<!DOCTYPE html><html><body>Bad gateway</body></html>", "Reason: answer is not JSON: "},
        {200, R"({"inter_ad_capping_time":30,)", "Reason: answer is not JSON: "},
        {200, "[30]", "Reason: answer is not a JSON object"},
        // Nested this deep, writing the fetched members back as text overflowed the stack.
        {200, Deep(70000), "Reason: answer is not JSON: nesting deeper than 512 levels"},
        {429, "", "[RemoteConfig] Fetch throttled until "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 40));
        // Each case starts over in one test. The old manager goes with the engine, so a new one is
        // created below, and the captured log is cleared because the previous error would end the
        // wait immediately.
        Engine::Reset();
        Debug::ClearCaptured();
        RemoteConfig::DefaultInstance().Reset();
        RemoteConfig::DefaultInstance().SetUrl(server.url());
        hook.reset();
        // Seeded anew for each case, so the final checks do not depend on what the previous one
        // left behind.
        PlayerPrefs::SetString(kCache, kCached);
        server.Answer(c.status, c.body);
        manager = GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        manager->Init();
        RunUntilFetchSettles();

        EXPECT_TRUE(Logged(LogLevel::Error, c.log));
        EXPECT_FALSE(manager->IsRemoteConfigFetchComplete());
        // Throttling is the one failure here that does not report through the callback; the others
        // report false.
        if (c.status == 429) {
            EXPECT_FALSE(hook.has_value());
        } else {
            EXPECT_EQ(hook, false);
            EXPECT_FALSE(Logged(LogLevel::Info, "[RemoteConfig] Fetch completed successfully!"));
        }
        EXPECT_EQ(PlayerPrefs::GetString(kCache), kCached);
        EXPECT_EQ(manager->ParseConfig<FirebaseConfig>().inter_ad_capping_time, 20);
    }
}

TEST_F(FirebaseManagerTest, AFetchedConfigurationOverTheLimitIsNeitherStoredNorComplete) {
    // Under the limit as fetched, over it once written back: 1e9 comes back as 1000000000.0.
    std::string body = "{";
    // Each member takes 13 bytes, giving 910,001 in all. Written back, its value grows from 3
    // characters to 12, so a member takes 22 bytes and the text about 1.54 million. The padded
    // number keeps the names distinct and equally long.
    for (int i = 0; i < 70000; ++i) body += fmt::format("\"k{:05}\":1e9,", i);
    // Turns the last comma into the closing brace.
    body.back() = '}';
    ASSERT_LT(body.size(), FirebaseConfig::kMaxConfigText);
    PlayerPrefs::SetString(kCache, kCached);
    server.Answer(200, body);
    manager->Init();
    RunUntilFetchSettles();

    EXPECT_TRUE(Logged(LogLevel::Error, "byte limit; the stored one is kept"));
    EXPECT_FALSE(Logged(LogLevel::Info, "ShowAllConfigs::: "));
    EXPECT_FALSE(manager->IsRemoteConfigFetchComplete());
    EXPECT_EQ(hook, false);
    EXPECT_EQ(PlayerPrefs::GetString(kCache), kCached);
    // With the fetched text refused, the manager still hands out the cached one.
    EXPECT_EQ(manager->DefaultsRemoteConfig(), kCached);
}

TEST_F(FirebaseManagerTest, TheFetchedConfigurationIsLoggedWithIdsAndKeysMasked) {
    const std::string unit = "ca-app-pub-1234567890123456/1234567890";
    const std::string other = "ca-app-pub-6543210987654321/0987654321";
    const std::string key = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The ids sit at the top level, in a nested list and under "note", a name that gives no hint
    // of an id, so there the value itself has to be recognised.
    server.Answer(200, R"({"open_ad_unit_id":")" + unit + R"(","max_sdk_key":")" + key +
                           R"(","more":{"banner_unit_ids":["x1234567890123","y"]},"note":")" + other +
                           R"(","inter_ad_capping_time":30})");
    manager->Init();
    RunUntilFetchSettles();
    ASSERT_TRUE(manager->IsRemoteConfigFetchComplete());

    // A masked value keeps its first four characters and ends in this ellipsis. The one-letter "y"
    // is too short for that and shows as the ellipsis alone.
    const std::string cut = "\u2026";
    EXPECT_TRUE(Logged(LogLevel::Info, "ShowAllConfigs::: {\"open_ad_unit_id\":\"ca-a" + cut + "\",\"max_sdk_key\":\"abcd" + cut +
                                           "\",\"more\":{\"banner_unit_ids\":[\"x123" + cut + "\",\"" + cut +
                                           "\"]},\"note\":\"ca-a" + cut + "\",\"inter_ad_capping_time\":30}"));
    // Looks for the part of each value that must not appear: the ids without their 11-character
    // prefix, and the key without the four characters that are kept.
    for (const LogLine& line : Debug::Captured())
        for (const std::string& secret : {unit.substr(11), other.substr(11), key.substr(4), std::string("1234567890123")})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    // The store and the record keep them whole.
    EXPECT_NE(PlayerPrefs::GetString(kCache).find(unit), std::string::npos);
    EXPECT_EQ(manager->ParseConfig<FirebaseConfig>().open_ad_unit_id, unit);
}

TEST_F(FirebaseManagerTest, ASlowServerLeavesTheBootOnTheCacheAndIsStoredWhenItAnswers) {
    PlayerPrefs::SetString(kCache, kCached);
    // Closed before the fetch starts, so the answer cannot arrive early.
    server.Close();
    server.Answer(200, R"({"inter_ad_capping_time":45})");
    manager->Init();
    RunSeconds(5);  // the boot's longest wait, in frames; the server still holds the request
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_FALSE(manager->IsRemoteConfigFetchComplete());
    EXPECT_EQ(manager->ParseConfig<FirebaseConfig>().inter_ad_capping_time, 20);

    server.Open();
    RunUntilFetchSettles();
    EXPECT_TRUE(manager->IsRemoteConfigFetchComplete());
    EXPECT_EQ(PlayerPrefs::GetString(kCache), R"({"inter_ad_capping_time":45})");
}

TEST_F(FirebaseManagerTest, AServerSlowerThanTheRequestTimeoutEndsInTheCachedRecord) {
    // The limits are shared by all requests, so the old ones are kept and put back as soon as the
    // fetch has ended.
    const WebRequestLimits saved = WebRequest::limits();
    WebRequestLimits quick = saved;
    // Much shorter than the time the wait loop allows, so the timeout ends the fetch before the
    // loop gives up.
    quick.totalTimeoutMs = 200;
    WebRequest::SetLimits(quick);
    PlayerPrefs::SetString(kCache, kCached);
    server.Close();
    manager->Init();
    RunUntilFetchSettles();
    WebRequest::SetLimits(saved);

    EXPECT_EQ(hook, false);
    EXPECT_TRUE(Logged(LogLevel::Error, "[RemoteConfig] Fetch encountered an error. Reason: no answer: Timeout"));
    EXPECT_EQ(PlayerPrefs::GetString(kCache), kCached);
    EXPECT_EQ(manager->ParseConfig<FirebaseConfig>().inter_ad_capping_time, 20);
}

TEST_F(FirebaseManagerTest, WithoutAnAddressTheFetchFaultsAndTheShippedDefaultsServe) {
    // Replaces the address given in SetUp. No connection is involved, so a few frames are enough.
    RemoteConfig::DefaultInstance().SetUrl("");
    manager->Init();
    RunFrames(3);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(Logged(LogLevel::Error, "[RemoteConfig] Fetch encountered an error."));
    EXPECT_EQ(hook, false);
    EXPECT_FALSE(PlayerPrefs::HasKey(kCache));
    // Nothing fetched, nothing cached: the text shipped with the game.
    const auto shipped = ReadAssetText("configs/firebaseconfig.json");
    ASSERT_TRUE(shipped);
    EXPECT_EQ(manager->DefaultsRemoteConfig(), *shipped);
}

TEST_F(FirebaseManagerTest, AnUnreadableCacheGivesDefaults) {
    using namespace std::string_literals;
    struct Case {
        std::string cached;
        const char* why;
    };
    // The second text is valid JSON up to the NUL, which sits right after the 28 cached bytes. The
    // last one exceeds the size limit because its digits alone fill it and the surrounding JSON
    // comes on top.
    const Case cases[] = {
        {"{not json", "ParseConfig: error: "},
        {kCached + '\0' + "junk", "ParseConfig: error: NUL byte at offset 28"},
        {Deep(70000), "ParseConfig: error: nesting deeper than 512 levels"},
        {R"({"AppId":")" + std::string(FirebaseConfig::kMaxConfigText, '1') + R"("})", "ParseConfig: error: configuration text too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Engine::Reset();
        Debug::ClearCaptured();
        PlayerPrefs::SetString(kCache, c.cached);
        // Without an address no fetched text can take the place of the broken cache.
        RemoteConfig::DefaultInstance().SetUrl("");
        manager = GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        manager->Init();
        RunFrames(3);
        // Comparing the JSON of both records covers all the fields it writes, so nothing from the
        // broken text may have been taken over.
        EXPECT_EQ(manager->ParseConfig<FirebaseConfig>().ToJson(), FirebaseConfig().ToJson());
        EXPECT_TRUE(Logged(LogLevel::Info, c.why));
    }
}

}  // namespace
