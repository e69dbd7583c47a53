#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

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
const std::string kCached = R"({"inter_ad_capping_time":20})";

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
        FirebaseManager::onRemoteConfigFetchComplete = nullptr;
        RemoteConfig::DefaultInstance().Reset();
        EngineFixture::TearDown();
    }

    // Frames until the fetch has an outcome and the manager has handled it.
    void RunUntilFetchSettles() {
        for (int i = 0; i < 20000; ++i) {
            RunFrames(1);
            if (settled()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        RunFrames(2);
    }
    bool settled() const {
        return manager->IsRemoteConfigFetchComplete() || hook.has_value() ||
               Logged(LogLevel::Error, "[RemoteConfig] Fetch failed") ||
               Logged(LogLevel::Error, "[RemoteConfig] Fetch throttled");
    }

    LoopbackServer server;
    FirebaseManager* manager = nullptr;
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
    const std::string expected =
        R"({"inter_ad_capping_time":30,"inter_show_placement":{"shop_close":false},"AppId":"9876543210"})";
    EXPECT_EQ(manager->DefaultsRemoteConfig(), expected);
    EXPECT_EQ(PlayerPrefs::GetString(kCache), expected);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    const FirebaseConfig config = manager->ParseConfig<FirebaseConfig>();
    EXPECT_EQ(config.inter_ad_capping_time, 30);
    EXPECT_EQ(config.AppId, "9876543210");
    EXPECT_FALSE(config.inter_show_placement.training_play);  // replaced, not merged
    EXPECT_TRUE(Logged(LogLevel::Info, "ShowAllConfigs::: " + expected));
}

TEST_F(FirebaseManagerTest, AFailedFetchKeepsTheCachedConfiguration) {
    struct Case {
        int status;
        const char* body;
        const char* log;
    };
    const Case cases[] = {
        {500, R"({"inter_ad_capping_time":30})", "[RemoteConfig] Fetch failed for unknown reason"},
        {200, R"({"inter_ad_capping_time":30,)", "[RemoteConfig] Fetch failed for unknown reason"},
        {429, "", "[RemoteConfig] Fetch throttled until "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Engine::Reset();
        Debug::ClearCaptured();
        RemoteConfig::DefaultInstance().Reset();
        RemoteConfig::DefaultInstance().SetUrl(server.url());
        hook.reset();
        PlayerPrefs::SetString(kCache, kCached);
        server.Answer(c.status, c.body);
        manager = GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        manager->Init();
        RunUntilFetchSettles();

        EXPECT_TRUE(Logged(LogLevel::Error, c.log));
        EXPECT_FALSE(manager->IsRemoteConfigFetchComplete());
        EXPECT_FALSE(hook.has_value());
        EXPECT_EQ(PlayerPrefs::GetString(kCache), kCached);
        EXPECT_EQ(manager->ParseConfig<FirebaseConfig>().inter_ad_capping_time, 20);
    }
}

TEST_F(FirebaseManagerTest, ASlowServerLeavesTheBootOnTheCacheAndIsStoredWhenItAnswers) {
    PlayerPrefs::SetString(kCache, kCached);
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
    const WebRequestLimits saved = WebRequest::limits();
    WebRequestLimits quick = saved;
    quick.totalTimeoutMs = 200;
    WebRequest::SetLimits(quick);
    PlayerPrefs::SetString(kCache, kCached);
    server.Close();
    manager->Init();
    RunUntilFetchSettles();
    WebRequest::SetLimits(saved);

    EXPECT_EQ(hook, false);
    EXPECT_TRUE(Logged(LogLevel::Error, "[RemoteConfig] Fetch encountered an error."));
    EXPECT_EQ(PlayerPrefs::GetString(kCache), kCached);
    EXPECT_EQ(manager->ParseConfig<FirebaseConfig>().inter_ad_capping_time, 20);
}

TEST_F(FirebaseManagerTest, WithoutAnAddressTheFetchFaultsAndTheShippedDefaultsServe) {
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
    PlayerPrefs::SetString(kCache, "{not json");
    RemoteConfig::DefaultInstance().SetUrl("");
    manager->Init();
    RunFrames(3);
    EXPECT_EQ(manager->ParseConfig<FirebaseConfig>().ToJson(), FirebaseConfig().ToJson());
    EXPECT_TRUE(Logged(LogLevel::Info, "ParseConfig: error: "));
}

}  // namespace
