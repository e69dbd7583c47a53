#pragma once
// A setting whose value depends on the running application's version: the value of the highest
// listed version not above it, or the lowest rule's value when the app is older than every rule.
// The first answer is kept for the rest of the run.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/AppVersion.h"
#include "platform/engine/Debug.h"

template <class T>
class ConfigByVersion {
public:
    struct Config {
        std::string version;
        T value{};
    };

    std::vector<Config> configs;
    bool isDirty = true;  // not in the configuration text
    T currentValue{};     // valid once isDirty is false

    T GetValueGreaterEqualTo(std::string_view appVersion) {
        if (!isDirty) return currentValue;
        if (configs.empty()) {
            SetValue(T{});
            return currentValue;
        }
        if (configs.size() == 1) {
            SetValue(configs.front().value);
            return currentValue;
        }
        const auto app = AppVersion::Parse(appVersion);
        if (!app) Debug::LogWarning(std::string("ConfigByVersion: unreadable application version ").append(appVersion));
        // Rules without a readable version go last and take no part; the list keeps this order.
        std::stable_sort(configs.begin(), configs.end(), [](const Config& a, const Config& b) {
            const auto va = AppVersion::Parse(a.version), vb = AppVersion::Parse(b.version);
            if (!va || !vb) return va.has_value() && !vb.has_value();
            return *va < *vb;
        });
        const Config* chosen = &configs.front();
        if (app)
            for (auto it = configs.rbegin(); it != configs.rend(); ++it)
                if (auto v = AppVersion::Parse(it->version); v && *v <= *app) {
                    chosen = &*it;
                    break;
                }
        SetValue(chosen->value);
        return currentValue;
    }

    void SetValue(T value) {
        currentValue = value;
        isDirty = false;
    }
};
