#pragma once
// A cpp-httplib server on 127.0.0.1 for the remote-configuration tests: fixed answers, plus a
// gate that holds requests until the test opens it (a slow server without any sleeping).
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
public:
    LoopbackServer() {
        server_.set_keep_alive_max_count(1);  // close after each answer, so stopping never waits
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++requests_;
            gateChanged_.wait(lock, [this] { return open_ || stopping_; });
            res.status = status_;
            if (!location_.empty()) res.set_header("Location", location_);
            res.set_content(body_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        gateChanged_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

    // `location`: a Location header (a redirect) when not empty.
    void Answer(int status, std::string body, std::string location = {}) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        location_ = std::move(location);
    }
    // Closed: requests wait inside the handler until Open().
    void Close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        gateChanged_.notify_all();
    }
    int requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable gateChanged_;
    int status_ = 200;
    std::string body_ = "{}";
    std::string location_;
    bool open_ = true;
    bool stopping_ = false;
    int requests_ = 0;
};
