/*
 * Drives the shared RemoteConfig through fetch and activation against a LoopbackServer. A fetch
 * runs over WebRequest and moves on as the test polls, so a test sets the server's answer, starts
 * the fetch, polls it with Finish and then checks the task and Info(). Fetched values stay out of
 * sight until ActivateAsync, and a failed fetch must leave the active ones alone. Cases that need
 * no network are expected to be done with no polling at all.
 */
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
    // With a sleep of 1 ms a round, 20000 rounds give the task at least 20 seconds. A stuck task
    // then yields false instead of hanging the run.
    for (int i = 0; i < 20000 && !task->isDone(); ++i) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return task->isDone();
}

class RemoteConfigTest : public ::testing::Test {
protected:
    // The instance outlives each test, so it is reset on both sides. The server picks a free port
    // each time, so the address must be set again for every test.
    void SetUp() override {
        config.Reset();
        config.SetUrl(server.url());
    }
    void TearDown() override { config.Reset(); }

    // Built before SetUp runs, so url() already holds the bound port, and destroyed after
    // TearDown.
    LoopbackServer server;
    RemoteConfig& config = RemoteConfig::DefaultInstance();
};

TEST_F(RemoteConfigTest, FetchedValuesBecomeActiveOnlyOnActivation) {
    server.Answer(200, R"({"inter_ad_capping_time":30,"AppId":"123","BotAngry":{"Step": 10},"on":true})");
    auto fetch = config.FetchAsync(std::chrono::seconds{0});
    ASSERT_TRUE(Finish(fetch));
    EXPECT_TRUE(fetch->IsCompletedSuccessfully());
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
    // A successful fetch only stages its values; nothing is readable yet.
    EXPECT_TRUE(config.Keys().empty());

    auto activate = config.ActivateAsync();
    ASSERT_TRUE(activate->isDone());
    EXPECT_TRUE(activate->result());
    // The keys come back in the order of the answer; sorted by bytes, AppId would precede
    // inter_ad_capping_time.
    EXPECT_EQ(config.Keys(), (std::vector<std::string>{"inter_ad_capping_time", "AppId", "BotAngry", "on"}));
    // Each value is its raw JSON text: texts keep their quotes.
    EXPECT_EQ(config.GetValue("inter_ad_capping_time").StringValue, "30");
    EXPECT_EQ(config.GetValue("AppId").StringValue, "\"123\"");
    // The answer had a space before the 10, so the value is JSON written out anew, not a slice of
    // the body.
    EXPECT_EQ(config.GetValue("BotAngry").StringValue, R"({"Step":10})");
    EXPECT_FALSE(config.GetValue("missing").found);
    EXPECT_FALSE(config.ActivateAsync()->result());  // nothing new
}

TEST_F(RemoteConfigTest, FailedFetchesSayWhyAndKeepTheActiveValues) {
    using namespace std::string_literals;
    // The value to be kept is 1, while several bad answers below carry 2, so a leak from a refused
    // answer would show.
    server.Answer(200, R"({"a":1})");
    ASSERT_TRUE(Finish(config.FetchAsync(std::chrono::seconds{0})));
    config.ActivateAsync();

    struct Case {
        int status;
        std::string body;
        std::string location;
        const char* why;  // part of the fault's text
    };
    const std::string self = server.url();
    // Sizes sit on either side of the limits. The text {"a":2} takes bytes 0 to 6, which puts the
    // NUL at offset 7. The body with 1048576 x's is 1048584 bytes, under the 2 MiB cap on the
    // transfer, so a smaller limit must refuse it; the one with 3145728 x's hits the cap itself.
    // The last case redirects to its own address and so never ends by itself.
    const Case cases[] = {
        {500, R"({"a":2})", "", "HTTP status 500"},
        {404, "<html>not here</html>", "", "HTTP status 404"},
        {200, R"({"a":2,)", "", "answer is not JSON: "},
        {200, "<html><body>Gateway</body></html>", "", "answer is not JSON: "},
        {200, "", "", "answer is not JSON: "},
        {200, R"({"a":2})"s + '\0' + "junk", "", "answer is not JSON: NUL byte at offset 7"},
        {200, R"({"a":)" + std::string(70000, '[') + std::string(70000, ']') + "}", "",
         "answer is not JSON: nesting deeper than 512 levels"},
        {200, R"([{"a":2}])", "", "answer is not a JSON object"},
        {200, R"({"a":")" + std::string(1u << 20, 'x') + R"("})", "", "byte limit"},
        {200, R"({"a":")" + std::string(3u << 20, 'x') + R"("})", "", "no answer: Body over 2 MiB cap"},
        {302, "", "ftp://127.0.0.1/config", "redirect refused (HTTP 302)"},
        {302, "", self, "redirect refused (HTTP 302): Too many redirects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 40));
        server.Answer(c.status, c.body, c.location);
        auto fetch = config.FetchAsync(std::chrono::seconds{0});
        ASSERT_TRUE(Finish(fetch));
        EXPECT_TRUE(fetch->IsFaulted());
        EXPECT_NE(fetch->error().find(c.why), std::string::npos) << fetch->error();
        EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
        // Activation after a failure must find nothing to apply; its result is not the point here,
        // the value of a is.
        config.ActivateAsync();
        EXPECT_EQ(config.GetValue("a").StringValue, "1");
    }

    // Throttled: the task completes, and the next fetch does not reach the server.
    server.Answer(429, "");
    // Unlike the statuses above, 429 is no fault: the task succeeds and only the failure reason
    // tells of it.
    auto throttled = config.FetchAsync(std::chrono::seconds{0});
    ASSERT_TRUE(Finish(throttled));
    EXPECT_TRUE(throttled->IsCompletedSuccessfully());
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    const int before = server.requests();
    auto again = config.FetchAsync(std::chrono::seconds{0});
    // Done without a single poll, so the refusal is made locally; the request count confirms it.
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(server.requests(), before);
}

TEST_F(RemoteConfigTest, NoAddressOrNoServerFaults) {
    config.SetUrl("");
    auto none = config.FetchAsync(std::chrono::seconds{0});
    EXPECT_TRUE(none->isDone());
    EXPECT_TRUE(none->IsFaulted());

    // Nothing is expected to listen on port 1, so the connection fails. That takes polling, unlike
    // the empty address above, which faults at once.
    config.SetUrl("http://127.0.0.1:1/config");
    auto refused = config.FetchAsync(std::chrono::seconds{0});
    ASSERT_TRUE(Finish(refused));
    EXPECT_TRUE(refused->IsFaulted());
    EXPECT_FALSE(refused->error().empty());
}

TEST_F(RemoteConfigTest, AFetchWhileOneIsInFlightReportsPending) {
    // The gate must be shut before the fetch starts, or the answer could arrive during the polls
    // below. The handler reads the answer only after the gate opens, so setting it while closed is
    // fine.
    server.Close();
    server.Answer(200, R"({"a":1})");
    auto first = config.FetchAsync(std::chrono::seconds{0});
    for (int i = 0; i < 5; ++i) WebRequest::PollAll();
    EXPECT_FALSE(first->isDone());
    auto second = config.FetchAsync(std::chrono::seconds{0});
    // The second call does not wait for the first: it ends at once and leaves the status at
    // Pending.
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Pending);
    // Without this the first fetch would stay held and Finish would run out its rounds.
    server.Open();
    ASSERT_TRUE(Finish(first));
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
}

}  // namespace
