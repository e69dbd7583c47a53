// WebRequest in the browser: the page's fetch() with the same rules as the desktop's libcurl
// backend. JavaScript owns the transfers (a table by id); fetch's promises only record their
// outcome there, and PollAll, once per frame on the main loop, hands finished ones to their
// operations, so completions reach the game at the same point of the frame as on the desktop.
//
// Limits: the headers must arrive within the connect timeout, the whole body within the total
// timeout; the body is read as a stream and the transfer aborted past the cap. Redirects are
// followed by the browser, and fetch follows them only to http and https.
//
// Driver scripts run their frames back to back, as headless runs do, and give a transfer in
// flight its share of wall time before each frame by the same rule (CatchUpWithClock). A fetch
// completes only once control is back with the browser, so the wait suspends the script with
// WebAssembly's promise integration: the page enters the script through a promising export and
// makes cs_fetch_wait a suspending import (web/index.html), and the event loop runs until the
// transfer is done or its time is up. Where the browser lacks it the script does not wait.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/WebRequestShared.h"
#include "platform/engine/WebRequest.h"

namespace {
EM_JS(int, cs_fetch_start, (const char* urlText, int connectMs, int totalMs, int cap), {
    const t = globalThis.courtsideFetch || (globalThis.courtsideFetch = {next: 1, all: new Map(), waiters: new Set()});
    const id = t.next++;
    const url = UTF8ToString(urlText);
    const abort = new AbortController();
    const job = {done: false, status: 0, error: "", body: null, abort: abort, why: ""};
    t.all.set(id, job);
    const wake = () => { for (const w of Array.from(t.waiters)) w(); };
    const fail = (text) => { job.done = true; job.error = text; };
    const connectTimer = setTimeout(() => { job.why = "Timeout"; abort.abort(); }, connectMs);
    const totalTimer = setTimeout(() => { job.why = "Timeout"; abort.abort(); }, totalMs);
    (async () => {
        try {
            const r = await fetch(url, {signal: abort.signal, redirect: "follow", credentials: "omit", cache: "no-store"});
            clearTimeout(connectTimer);
            job.status = r.status;
            const length = Number(r.headers.get("Content-Length") || 0);
            if (length > cap) { job.why = "Body over 2 MiB cap"; abort.abort(); throw new Error(job.why); }
            const parts = [];
            let size = 0;
            if (r.body) {
                const reader = r.body.getReader();
                for (;;) {
                    const {done, value} = await reader.read();
                    if (done) break;
                    size += value.length;
                    if (size > cap) { job.why = "Body over 2 MiB cap"; abort.abort(); throw new Error(job.why); }
                    parts.push(value);
                }
            }
            const body = new Uint8Array(size);
            let at = 0;
            for (const p of parts) { body.set(p, at); at += p.length; }
            job.body = body;
            job.done = true;
        } catch (e) {
            // fetch says only "Failed to fetch" for refused, unresolved and blocked requests alike.
            fail(job.why || (e && e.name === "AbortError" ? "Aborted" : "Cannot connect to destination host"));
        } finally {
            clearTimeout(connectTimer);
            clearTimeout(totalTimer);
            wake();
        }
    })();
    return id;
});

// Whether the running driver script can be suspended (entered through the page's promising
// export); only then may cs_fetch_wait be called.
EM_JS(int, cs_fetch_can_wait, (), { return Module.courtsideScriptWaits ? 1 : 0; });

// A promise of a transfer finishing or ms passing; a suspending import, so the script waits.
EM_JS(void, cs_fetch_wait, (int ms), {
    const t = globalThis.courtsideFetch;
    return new Promise((resolve) => {
        const done = () => {
            clearTimeout(timer);
            t.waiters.delete(done);
            resolve();
        };
        const timer = setTimeout(done, ms);
        t.waiters.add(done);
    });
});

EM_JS(int, cs_fetch_done, (int id), {
    const job = globalThis.courtsideFetch.all.get(id);
    return job && job.done ? 1 : 0;
});

EM_JS(int, cs_fetch_status, (int id), { return globalThis.courtsideFetch.all.get(id).status; });

EM_JS(int, cs_fetch_body_size, (int id), {
    const job = globalThis.courtsideFetch.all.get(id);
    return job.body ? job.body.length : 0;
});

EM_JS(void, cs_fetch_copy_body, (int id, char* out), {
    const job = globalThis.courtsideFetch.all.get(id);
    if (job.body) HEAPU8.set(job.body, out);
});

// A malloc'd copy of the error text; empty on success.
EM_JS(char*, cs_fetch_error, (int id), {
    const text = globalThis.courtsideFetch.all.get(id).error;
    const n = lengthBytesUTF8(text) + 1;
    const p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

// Forgets the transfer; one still running is aborted first.
EM_JS(void, cs_fetch_forget, (int id), {
    const t = globalThis.courtsideFetch;
    const job = t.all.get(id);
    if (job && !job.done) { job.why = "Aborted"; job.abort.abort(); }
    t.all.delete(id);
});

struct Transfer {
    int id = 0;
    std::shared_ptr<WebRequestOperation> op;
    double clockStart = 0;      // engine clock at the request
    double wallStart = 0;       // emscripten_get_now() at the request, in seconds
    double timeoutSeconds = 0;  // the most it can last
};

struct WebState {
    std::vector<Transfer> active;
    RefusedRequests refused;
    size_t started = 0;
};
WebState& State() {
    static WebState s;
    return s;
}

std::shared_ptr<WebRequestOperation> Refuse(std::shared_ptr<WebRequestOperation> op, std::string error) {
    return State().refused.Refuse(std::move(op), std::move(error));
}

void Finish(const Transfer& t) {
    WebRequestOperation& op = *t.op;
    op.responseCode = cs_fetch_status(t.id);
    char* error = cs_fetch_error(t.id);
    op.error = error;
    std::free(error);
    if (!op.error.empty()) {
        op.result = WebRequestOperation::Result::ConnectionError;
    } else {
        op.text.resize(static_cast<size_t>(cs_fetch_body_size(t.id)));
        if (!op.text.empty()) cs_fetch_copy_body(t.id, op.text.data());
        if (op.responseCode >= 400) {
            op.error = "HTTP " + std::to_string(op.responseCode);
            op.result = WebRequestOperation::Result::ProtocolError;
        } else {
            op.result = WebRequestOperation::Result::Success;
        }
    }
    cs_fetch_forget(t.id);
}
}  // namespace

std::shared_ptr<WebRequestOperation> WebRequest::Get(const std::string& url) {
    WebState& s = State();
    InstallFrameHooks();
    ++s.started;
    auto op = std::make_shared<WebRequestOperation>();
    op->url = url;
    if (!WebSchemeAllowed(url)) return Refuse(op, "Unsupported scheme");
    if (offline()) return Refuse(op, "Cannot connect to destination host");
    const int id = cs_fetch_start(url.c_str(), static_cast<int>(limits().connectTimeoutMs),
                                  static_cast<int>(limits().totalTimeoutMs), static_cast<int>(limits().maxBodyBytes));
    const double timeout = static_cast<double>(std::max(limits().connectTimeoutMs, limits().totalTimeoutMs)) / 1000.0;
    s.active.push_back({id, op, Time::clock().Now(), emscripten_get_now() / 1000.0, timeout});
    return op;
}

void WebRequest::PollAll() {
    WebState& s = State();
    s.refused.CompleteAll();
    for (size_t i = 0; i < s.active.size();) {
        if (!cs_fetch_done(s.active[i].id)) {
            ++i;
            continue;
        }
        Transfer t = std::move(s.active[i]);
        s.active.erase(s.active.begin() + static_cast<long>(i));
        Finish(t);
    }
}

void WebRequest::AbortAll() {
    WebState& s = State();
    for (Transfer& t : s.active) {
        cs_fetch_forget(t.id);
        t.op->error = "Aborted";
        t.op->result = WebRequestOperation::Result::ConnectionError;
    }
    s.active.clear();
    s.refused.CompleteAll();
}

size_t WebRequest::ActiveCount() { return State().active.size() + State().refused.size(); }
size_t WebRequest::StartedCount() { return State().started; }

// As natively: waits until every transfer in flight is done or the wall time since it started
// has caught up with the engine clock's time since then (at least kAnswerGrace, at most its
// timeout). The finished ones complete at the frame's own poll.
void WebRequest::CatchUpWithClock() {
    WebState& s = State();
    if (s.active.empty() || !cs_fetch_can_wait()) return;
    for (;;) {
        const double clockNow = Time::clock().Now();
        const double wallNow = emscripten_get_now() / 1000.0;
        double wait = 0;
        for (const Transfer& t : s.active) {
            if (cs_fetch_done(t.id)) continue;
            const double due = std::min(std::max(clockNow - t.clockStart, kAnswerGrace), t.timeoutSeconds);
            wait = std::max(wait, due - (wallNow - t.wallStart));
        }
        if (wait <= 0) return;
        cs_fetch_wait(static_cast<int>(std::ceil(wait * 1000)));
    }
}
