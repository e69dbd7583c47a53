#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"

namespace {
using Result = WebRequestOperation::Result;
constexpr size_t kCap = 2u * 1024u * 1024u;

// A loopback server on a free port, served from its own thread for the length of one test.
class LoopbackServer {
public:
    LoopbackServer() {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kCap, 'e'), "application/octet-stream");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kCap + 1, 'b'), "application/octet-stream");
        });
        // No length up front: only counting the body as it arrives can stop this one.
        server.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 4 * kCap) {
                    sink.done();
                    return true;
                }
                const std::string chunk(64 * 1024, 's');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server.Get("/to-ok", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        // curl keeps idle connections for reuse; a server waiting on them would hold up stop().
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error("no loopback port");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the loop runs, so the destructor could otherwise wait for ever.
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        release = true;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    std::atomic<bool> release{false};
    int port = 0;
    std::thread thread;
};

// Polls like the frame loop does until the request ends (bounded, so a hang fails the test).
void RunUntilDone(const std::shared_ptr<WebRequestOperation>& op) {
    for (int i = 0; i < 10000 && !op->isDone(); ++i) {
        WebRequest::PollAll();
        if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebRequestLimits fast;
        fast.connectTimeoutMs = 2000;
        fast.totalTimeoutMs = 1500;  // so the slow case does not take 15 s
        WebRequest::SetLimits(fast);
    }
    void TearDown() override {
        WebRequest::AbortAll();
        WebRequest::SetLimits({});
        Application::SetReachabilityOverride(std::nullopt);
    }
    LoopbackServer server;
};
}  // namespace

TEST_F(WebRequestTest, ResultsCodesAndErrorTexts) {
    struct Case {
        std::string path;
        Result result;
        long code;
        std::string error;
        size_t bodySize;
    };
    const Case cases[] = {
        {"/ok", Result::Success, 200, "", 5},
        {"/to-ok", Result::Success, 200, "", 5},
        {"/missing", Result::ProtocolError, 404, "HTTP 404", 8},
        {"/slow", Result::ConnectionError, 0, "Timeout", 0},
        {"/exact", Result::Success, 200, "", kCap},
        {"/big", Result::ConnectionError, 200, "Body over 2 MiB cap", 0},
        {"/stream", Result::ConnectionError, 200, "Body over 2 MiB cap", 0},
        {"/to-file", Result::ConnectionError, 302, "Unsupported scheme", 0},
    };
    // All at once, as a frame would have them: the multi interface runs them side by side.
    std::vector<std::shared_ptr<WebRequestOperation>> ops;
    for (const Case& c : cases) ops.push_back(WebRequest::Get(server.Url(c.path)));
    for (auto& op : ops) EXPECT_FALSE(op->isDone());
    for (size_t i = 0; i < ops.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path);
        RunUntilDone(ops[i]);
        ASSERT_TRUE(ops[i]->isDone());
        EXPECT_EQ(ops[i]->result, c.result);
        EXPECT_EQ(ops[i]->error, c.error);
        if (c.code) {
            EXPECT_EQ(ops[i]->responseCode, c.code);
        }
        if (c.result != Result::ConnectionError) {
            EXPECT_EQ(ops[i]->text.size(), c.bodySize);
        }
        EXPECT_LE(ops[i]->text.size(), kCap);
    }
    EXPECT_EQ(ops[0]->text, "hello");
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, RefusedBeforeAnyTransfer) {
    // A port bound but never listened on: the connection is refused at once.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    const int closedPort = ntohs(addr.sin_port);
    struct Case {
        std::string url;
        std::string error;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", "Connection refused"},
        {"ftp://127.0.0.1/file", "Unsupported scheme"},
        {"file:///etc/hostname", "Unsupported scheme"},
        {"gopher://127.0.0.1/", "Unsupported scheme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto op = WebRequest::Get(c.url);
        EXPECT_FALSE(op->isDone());  // never completes inside Get: callers see one path
        RunUntilDone(op);
        EXPECT_EQ(op->result, Result::ConnectionError);
        EXPECT_EQ(op->error, c.error);
        EXPECT_TRUE(op->text.empty());
    }
    close(sock);
}

TEST_F(WebRequestTest, OfflineDeviceFailsNewRequestsAndAbortEndsRunningOnes) {
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    auto offline = WebRequest::Get(server.Url("/ok"));
    RunUntilDone(offline);
    EXPECT_EQ(offline->result, Result::ConnectionError);
    EXPECT_EQ(offline->error, "Cannot connect to destination host");

    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    auto slow = WebRequest::Get(server.Url("/slow"));
    WebRequest::PollAll();
    WebRequest::AbortAll();
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->error, "Aborted");
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, HeadlessPacingWaitsForAnswersWithinTheClockAndTheTimeouts) {
    using namespace std::chrono;
    auto clock = std::make_shared<VirtualClock>();
    Time::UseClock(clock);
    const auto secondsSince = [](steady_clock::time_point t) { return duration<double>(steady_clock::now() - t).count(); };

    // Answered at once: done before the next frame, without the frame's own poll.
    auto quick = WebRequest::Get(server.Url("/ok"));
    clock->Advance(1.0 / 60);
    WebRequest::CatchUpWithClock();
    EXPECT_TRUE(quick->isDone());
    EXPECT_EQ(quick->result, Result::Success);

    // Not answering: the first frame waits out the grace, later frames only what the clock ran
    // ahead of the wall, and never past the request's own timeout (1.5 s here).
    const auto start = steady_clock::now();
    auto slow = WebRequest::Get(server.Url("/slow"));
    clock->Advance(1.0 / 60);
    WebRequest::CatchUpWithClock();
    EXPECT_FALSE(slow->isDone());
    EXPECT_GE(secondsSince(start), WebRequest::kAnswerGrace - 0.01);
    clock->Advance(1.0 / 60);
    const auto second = steady_clock::now();
    WebRequest::CatchUpWithClock();
    EXPECT_LT(secondsSince(second), 0.05) << "the wall is already ahead of the clock";
    clock->Advance(60);
    WebRequest::CatchUpWithClock();
    RunUntilDone(slow);
    EXPECT_EQ(slow->error, "Timeout");
    EXPECT_GE(secondsSince(start), 1.4);
    EXPECT_LT(secondsSince(start), 5.0);
    Time::UseClock(nullptr);
}
