#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "platform/engine/WebRequest.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"

namespace {

// Polls the web requests the way the frame loop does until the task ends.
template <class T>
bool Finish(const std::shared_ptr<SdkTask<T>>& task) {
    for (int i = 0; i < 20000 && !task->isDone(); ++i) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return task->isDone();
}

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.Reset();
        config.SetUrl(server.url());
    }
    void TearDown() override { config.Reset(); }

    LoopbackServer server;
    RemoteConfig& config = RemoteConfig::DefaultInstance();
};

TEST_F(RemoteConfigTest, FetchedValuesBecomeActiveOnlyOnActivation) {
    server.Answer(200, R"({"inter_ad_capping_time":30,"AppId":"123","BotAngry":{"Step": 10},"on":true})");
    auto fetch = config.FetchAsync(std::chrono::seconds{0});
    ASSERT_TRUE(Finish(fetch));
    EXPECT_TRUE(fetch->IsCompletedSuccessfully());
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_TRUE(config.Keys().empty());

    auto activate = config.ActivateAsync();
    ASSERT_TRUE(activate->isDone());
    EXPECT_TRUE(activate->result());
    EXPECT_EQ(config.Keys(), (std::vector<std::string>{"inter_ad_capping_time", "AppId", "BotAngry", "on"}));
    // Each value is its raw JSON text: texts keep their quotes.
    EXPECT_EQ(config.GetValue("inter_ad_capping_time").StringValue, "30");
    EXPECT_EQ(config.GetValue("AppId").StringValue, "\"123\"");
    EXPECT_EQ(config.GetValue("BotAngry").StringValue, R"({"Step":10})");
    EXPECT_FALSE(config.GetValue("missing").found);
    EXPECT_FALSE(config.ActivateAsync()->result());  // nothing new
}

TEST_F(RemoteConfigTest, FailedFetchesKeepTheActiveValues) {
    server.Answer(200, R"({"a":1})");
    ASSERT_TRUE(Finish(config.FetchAsync(std::chrono::seconds{0})));
    config.ActivateAsync();

    struct Case {
        int status;
        const char* body;
        FetchFailureReason reason;
    };
    const Case cases[] = {
        {500, R"({"a":2})", FetchFailureReason::Error},
        {200, R"({"a":2,)", FetchFailureReason::Error},
        {200, R"([{"a":2}])", FetchFailureReason::Error},
        {200, "", FetchFailureReason::Error},
        {429, "", FetchFailureReason::Throttled},
    };
    for (const Case& c : cases) {
        server.Answer(c.status, c.body);
        auto fetch = config.FetchAsync(std::chrono::seconds{0});
        ASSERT_TRUE(Finish(fetch));
        EXPECT_TRUE(fetch->IsCompletedSuccessfully()) << c.status << " " << c.body;
        EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config.Info().lastFetchFailureReason, c.reason);
        config.ActivateAsync();
        EXPECT_EQ(config.GetValue("a").StringValue, "1");
    }
    // Throttled: the next fetch does not reach the server.
    const int before = server.requests();
    auto again = config.FetchAsync(std::chrono::seconds{0});
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(server.requests(), before);
}

TEST_F(RemoteConfigTest, NoAddressOrNoServerFaults) {
    config.SetUrl("");
    auto none = config.FetchAsync(std::chrono::seconds{0});
    EXPECT_TRUE(none->isDone());
    EXPECT_TRUE(none->IsFaulted());

    config.SetUrl("http://127.0.0.1:1/config");
    auto refused = config.FetchAsync(std::chrono::seconds{0});
    ASSERT_TRUE(Finish(refused));
    EXPECT_TRUE(refused->IsFaulted());
    EXPECT_FALSE(refused->error().empty());
}

TEST_F(RemoteConfigTest, AnOversizedBodyIsNoConfiguration) {
    server.Answer(200, R"({"a":1})");
    ASSERT_TRUE(Finish(config.FetchAsync(std::chrono::seconds{0})));
    config.ActivateAsync();
    server.Answer(200, R"({"a":")" + std::string(3u << 20, 'x') + R"("})");
    auto fetch = config.FetchAsync(std::chrono::seconds{0});
    ASSERT_TRUE(Finish(fetch));
    EXPECT_NE(config.Info().lastFetchStatus, LastFetchStatus::Success);
    config.ActivateAsync();
    EXPECT_EQ(config.GetValue("a").StringValue, "1");
}

TEST_F(RemoteConfigTest, AFetchWhileOneIsInFlightReportsPending) {
    server.Close();
    server.Answer(200, R"({"a":1})");
    auto first = config.FetchAsync(std::chrono::seconds{0});
    for (int i = 0; i < 5; ++i) WebRequest::PollAll();
    EXPECT_FALSE(first->isDone());
    auto second = config.FetchAsync(std::chrono::seconds{0});
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Pending);
    server.Open();
    ASSERT_TRUE(Finish(first));
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
}

}  // namespace
