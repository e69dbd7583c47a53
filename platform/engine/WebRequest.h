#pragma once
// HTTP GET on libcurl's multi interface. Nothing runs on another thread: the engine calls
// PollAll() once per frame, which moves every transfer forward without blocking and completes
// the finished ones. Callers keep the operation and check isDone() (or await it in a coroutine).
//
// Limits: connect timeout 5 s, whole transfer 15 s, body at most 2 MiB (the transfer is aborted
// past it), http and https only, redirects followed within those schemes. HTTP status >= 400 is
// a ProtocolError; the body is kept either way.
//
// Headless runs count real time by frames, far faster than the wall clock, so a server could
// never answer "in time" the same way twice. There the loop calls CatchUpWithClock() before each
// frame: it waits (on the transfers' sockets) until every transfer in flight is done or the wall
// time since it started has caught up with the engine clock's time since then, allowing every
// transfer at least kAnswerGrace and never more than its timeouts. An answer within the grace
// therefore lands in the frame right after the request, in every run.
#include <cstddef>
#include <memory>
#include <string>

struct WebRequestLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxBodyBytes = 2u * 1024u * 1024u;
};

class WebRequestOperation {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    bool isDone() const { return result != Result::InProgress; }

    std::string url;
    Result result = Result::InProgress;
    long responseCode = 0;
    std::string error;  // empty on success
    std::string text;   // the body received
};

class WebRequest {
public:
    static std::shared_ptr<WebRequestOperation> Get(const std::string& url);
    static void PollAll();
    // Ends every transfer now (shutdown); each reads as a ConnectionError "Aborted".
    static void AbortAll();
    static size_t ActiveCount();
    // Requests asked for since start-up, whatever became of them.
    static size_t StartedCount();

    // Headless pacing (see above); returns at once while nothing is in flight.
    static constexpr double kAnswerGrace = 1.0;  // generous: a busy machine may be slow to answer "at once"
    static void CatchUpWithClock();

    static void SetLimits(const WebRequestLimits& limits);
    static const WebRequestLimits& limits();
    // While set, new requests fail with "Cannot connect to destination host" as on a phone without
    // network (the automation driver's network switch).
    static void SetOffline(bool offline);
    static bool offline();
    // Makes the frame loop poll transfers (once, at start-up; repeating is harmless).
    static void InstallFrameHooks();
};
