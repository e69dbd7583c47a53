#pragma once
// Update notice and forced-update rules. An absent rule answers false.
#include <optional>
#include <string>

#include "data/BoolConfigByVersion.h"

struct UpdateVersionConfig {
    std::string AndroidUrl;  // store page opened when an update is forced
    std::string iOSUrl;
    std::optional<BoolConfigByVersion> NotifyUpdate;
    std::optional<BoolConfigByVersion> ForceUpdate;
};
