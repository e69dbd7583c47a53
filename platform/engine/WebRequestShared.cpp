/*
 * Keeps the request settings in one static object, and holds refused operations in a list until a
 * poll gives them their result.
 */
#include "platform/engine/WebRequestShared.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/FrameHooks.h"

namespace {
struct Switches {
    WebRequestLimits limits;
    bool offline = false;
};
Switches& Shared() {
    static Switches s;
    return s;
}
}  // namespace

void WebRequest::SetLimits(const WebRequestLimits& limits) { Shared().limits = limits; }
const WebRequestLimits& WebRequest::limits() { return Shared().limits; }
void WebRequest::SetOffline(bool offline) { Shared().offline = offline; }
bool WebRequest::offline() { return Shared().offline; }

void WebRequest::InstallFrameHooks() {
    FrameHooks& hooks = FrameHooks::Get();
    if (!hooks.pollWebRequests) hooks.pollWebRequests = [] { PollAll(); };
}

bool WebSchemeAllowed(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// Sets only the error: isDone() stays false until CompleteAll, so the caller sees a refusal arrive
// later, as with a real transfer.
std::shared_ptr<WebRequestOperation> RefusedRequests::Refuse(std::shared_ptr<WebRequestOperation> op,
                                                             std::string error) {
    op->error = std::move(error);
    ops_.push_back(op);
    return op;
}

void RefusedRequests::CompleteAll() {
    std::vector<std::shared_ptr<WebRequestOperation>> done;
    done.swap(ops_);
    for (auto& op : done) op->result = WebRequestOperation::Result::ConnectionError;
}
