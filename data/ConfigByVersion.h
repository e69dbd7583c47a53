#pragma once
// A setting whose value depends on the running application's version: the value of the highest
// listed version not above it, or the lowest rule's value when the app is older than every rule.
// The first answer is kept for the rest of the run.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
        // Each version is read once, not at every comparison: a list from outside may be long.
        std::vector<std::pair<std::optional<AppVersion>, Config>> rules;
        rules.reserve(configs.size());
        for (Config& c : configs) rules.emplace_back(AppVersion::Parse(c.version), std::move(c));
        std::stable_sort(rules.begin(), rules.end(), [](const auto& a, const auto& b) {
            if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
            return *a.first < *b.first;
        });
        configs.clear();
        size_t chosenAt = 0;
        for (size_t i = 0; i < rules.size(); ++i) {
            if (app && rules[i].first && *rules[i].first <= *app) chosenAt = i;
            configs.push_back(std::move(rules[i].second));
        }
        const Config* chosen = &configs[chosenAt];
        SetValue(chosen->value);
        return currentValue;
    }

    void SetValue(T value) {
        currentValue = value;
        isDirty = false;
    }
};
