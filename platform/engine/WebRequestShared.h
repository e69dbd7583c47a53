#pragma once
// What every web request backend (libcurl here, fetch in the page) shares: the http/https rule,
// the limits and the offline switch (WebRequest::SetLimits, SetOffline), the frame hook, and the
// requests refused before any transfer started, completed at the next poll like any other.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/WebRequest.h"

bool WebSchemeAllowed(const std::string& url);

class RefusedRequests {
public:
    std::shared_ptr<WebRequestOperation> Refuse(std::shared_ptr<WebRequestOperation> op, std::string error);
    void CompleteAll();  // each ends as a connection error
    size_t size() const { return ops_.size(); }

private:
    std::vector<std::shared_ptr<WebRequestOperation>> ops_;
};
