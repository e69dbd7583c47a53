/*
 * Runs HTTP GETs on one shared curl multi handle without blocking the frame. Get starts a transfer
 * and hands the caller a shared WebRequestOperation, OnBody appends body text to it while PollAll
 * drives curl, and Finish sets its result. Requests turned down before curl accepts them go to a
 * separate refused list, which PollAll and AbortAll flush. The shared state has no lock, so these
 * calls belong on one thread.
 */
#include "platform/engine/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/WebRequestShared.h"
#include "platform/engine/Time.h"

namespace {
constexpr long kReadBufferBytes = 256 * 1024;

using WallClock = std::chrono::steady_clock;

// Lives on the heap behind a unique_ptr because curl keeps raw pointers to it and to errorBuffer;
// its address must not change while the handle exists. It has no destructor that frees easy, so
// whoever drops a Transfer cleans up the handle first.
struct Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequestOperation> op;
    double clockStart = 0;          // engine clock at the request
    WallClock::time_point wallStart;
    double timeoutSeconds = 0;      // the most it can last
    size_t cap = 0;
    // Set by OnBody so that ErrorText can tell a body over the cap from other write errors, which
    // share one curl code.
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct WebState {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> active;
    RefusedRequests refused;
    // Counts every Get, refused ones included, and never goes down.
    size_t started = 0;

    WebState() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~WebState() {
        // curl wants each easy handle detached before it is freed, the multi handle freed after
        // them and the global cleanup last.
        for (auto& t : active) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
        }
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
};
WebState& State() {
    static WebState s;
    return s;
}

// Called once per chunk. The size is checked before appending, so text never grows past cap: with
// a cap of 1000 and 900 bytes held, a chunk of 100 fits, while one of 101 is dropped whole. This
// also covers responses that declare no length, which CURLOPT_MAXFILESIZE_LARGE cannot judge up
// front.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->op->text.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // makes curl abort with CURLE_WRITE_ERROR
    }
    t->op->text.append(data, n);
    return n;
}

std::string ErrorText(CURLcode code, const Transfer& t) {
    switch (code) {
        case CURLE_COULDNT_CONNECT: return "Connection refused";
        case CURLE_OPERATION_TIMEDOUT: return "Timeout";
        case CURLE_FILESIZE_EXCEEDED: return "Body over 2 MiB cap";
        case CURLE_WRITE_ERROR: return t.overCap ? "Body over 2 MiB cap" : "Write error";
        case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported scheme";
        case CURLE_COULDNT_RESOLVE_HOST: return "Cannot resolve destination host";
        case CURLE_URL_MALFORMAT: return "Malformed URL";
        case CURLE_TOO_MANY_REDIRECTS: return "Too many redirects";
        case CURLE_PEER_FAILED_VERIFICATION: return "Certificate not trusted";
        default: break;
    }
    if (t.errorBuffer[0]) return t.errorBuffer;
    return curl_easy_strerror(code);
}

// Needs the easy handle still alive, since the status is read from it. A transport failure
// outranks the status: a 200 whose body breaks off ends as ConnectionError with responseCode 200,
// while a complete 404 is a ProtocolError, "HTTP 404", that keeps its body text.
void Finish(Transfer& t, CURLcode code) {
    WebRequestOperation& op = *t.op;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &op.responseCode);
    if (code != CURLE_OK) {
        op.error = ErrorText(code, t);
        op.result = WebRequestOperation::Result::ConnectionError;
    } else if (op.responseCode >= 400) {
        op.error = "HTTP " + std::to_string(op.responseCode);
        op.result = WebRequestOperation::Result::ProtocolError;
    } else {
        op.result = WebRequestOperation::Result::Success;
    }
}

std::shared_ptr<WebRequestOperation> Refuse(std::shared_ptr<WebRequestOperation> op, std::string error) {
    return State().refused.Refuse(std::move(op), std::move(error));
}
}  // namespace

std::shared_ptr<WebRequestOperation> WebRequest::Get(const std::string& url) {
    WebState& s = State();
    InstallFrameHooks();
    auto op = std::make_shared<WebRequestOperation>();
    op->url = url;
    ++s.started;
    if (!WebSchemeAllowed(url)) return Refuse(op, "Unsupported scheme");
    if (offline()) return Refuse(op, "Cannot connect to destination host");

    auto t = std::make_unique<Transfer>();
    t->op = op;
    t->cap = limits().maxBodyBytes;
    t->clockStart = Time::clock().Now();
    t->wallStart = WallClock::now();
    t->timeoutSeconds = std::max(limits().connectTimeoutMs, limits().totalTimeoutMs) / 1000.0;
    t->easy = curl_easy_init();
    if (!t->easy || !s.multi) return Refuse(op, "Cannot start the request");
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The scheme check in Get sees only the first address; this holds redirect targets to the same
    // two schemes.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits().connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits().totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits().maxBodyBytes));
    // Keeps curl from using signals for its timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // One poll reads about one buffer per transfer: the default 16 KiB would cap a download at
    // under 1 MiB/s at 60 frames per second.
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReadBufferBytes);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, ("Courtside/" + Application::version()).c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(s.multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        return Refuse(op, "Cannot start the request");
    }
    // Moves only the unique_ptr; the Transfer stays where it is, so the pointers given to curl
    // above remain valid.
    s.active.push_back(std::move(t));
    return op;
}

void WebRequest::PollAll() {
    WebState& s = State();
    // Comes before the early return, or a refused request would wait for as long as no real
    // transfer is active.
    s.refused.CompleteAll();
    if (s.active.empty()) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out because msg is no longer valid once the handle is
        // removed from the multi handle.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        auto it = std::find_if(s.active.begin(), s.active.end(), [&](auto& t) { return t->easy == easy; });
        if (it == s.active.end()) continue;
        std::unique_ptr<Transfer> t = std::move(*it);
        s.active.erase(it);
        Finish(*t, code);
        curl_multi_remove_handle(s.multi, easy);
        curl_easy_cleanup(easy);
    }
}

void WebRequest::AbortAll() {
    WebState& s = State();
    for (auto& t : s.active) {
        curl_multi_remove_handle(s.multi, t->easy);
        curl_easy_cleanup(t->easy);
        t->op->error = "Aborted";
        t->op->result = WebRequestOperation::Result::ConnectionError;
    }
    s.active.clear();
    s.refused.CompleteAll();
}

size_t WebRequest::ActiveCount() { return State().active.size() + State().refused.size(); }
size_t WebRequest::StartedCount() { return State().started; }

// Blocks until transfers have had as much real time as the engine clock says has passed, for when
// that clock runs ahead. If it advanced 5 s in 0.2 s of real time, with a 15 s timeout and a grace
// below 5 s, the wait is up to 4.8 s. Finished transfers leave the active list, so the loop ends
// early once all are done.
void WebRequest::CatchUpWithClock() {
    WebState& s = State();
    for (;;) {
        const double clockNow = Time::clock().Now();
        const WallClock::time_point wallNow = WallClock::now();
        double wait = 0;
        for (const auto& t : s.active) {
            const double due = std::min(std::max(clockNow - t->clockStart, kAnswerGrace), t->timeoutSeconds);
            const double waited = std::chrono::duration<double>(wallNow - t->wallStart).count();
            wait = std::max(wait, due - waited);
        }
        if (wait <= 0) return;
        // Wakes as soon as a socket has news; the poll below completes what is done.
        int ready = 0;
        // Rounded up: 0.4 ms cut to 0 would make the poll return at once and the loop spin.
        curl_multi_poll(s.multi, nullptr, 0, static_cast<int>(std::ceil(wait * 1000)), &ready);
        PollAll();
    }
}
