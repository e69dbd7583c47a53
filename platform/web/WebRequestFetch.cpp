// WebRequest in the browser: the page's fetch() with the same rules as the desktop's libcurl
// backend. JavaScript owns the transfers (a table by id); fetch's promises only record their
// outcome there, and PollAll, once per frame on the main loop, hands finished ones to their
// operations, so completions reach the game at the same point of the frame as on the desktop.
//
// Limits: the headers must arrive within the connect timeout, the whole body within the total
// timeout; the body is read as a stream and the transfer aborted past the cap. Redirects are
// followed by the browser, and fetch follows them only to http and https.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/engine/WebRequestShared.h"
#include "platform/engine/WebRequest.h"

namespace {
EM_JS(int, cs_fetch_start, (const char* urlText, int connectMs, int totalMs, int cap), {
    const t = globalThis.courtsideFetch || (globalThis.courtsideFetch = {next: 1, all: new Map()});
    const id = t.next++;
    const url = UTF8ToString(urlText);
    const abort = new AbortController();
    const job = {done: false, status: 0, error: "", body: null, abort: abort, why: ""};
    t.all.set(id, job);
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
        }
    })();
    return id;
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
    s.active.push_back({id, op});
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

// The page cannot wait for an answer: fetch completes only once control is back with the
// browser. A driver script in the page runs its frames back to back, and transfers finish
// between scripts (or frames of the live game).
void WebRequest::CatchUpWithClock() {}
