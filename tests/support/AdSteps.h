#pragma once
// Steps shared by the fixtures that play with ads on (the ad services', the shop's and the
// rally's): the ad SDKs reset, the network switch, the player closing the house ad, and the analytics events seen.
// A fixture inherits them, so its tests call them unqualified.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/sdk/ads/AdStandIn.h"
#include "platform/sdk/ads/DirectAdSdk.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/sdk/ads/MediationSdk.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"

struct AdSteps {
    // Every ad SDK stand-in back to a fresh install's state (between tests, each side of one).
    static void ResetAdSdks() {
        AdStandIn::Reset();
        MediationSdk::Reset();
        DirectAdSdk::Reset();
    }

    static void Network(bool on) {
        Application::SetReachabilityOverride(on ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable);
    }

    // The player closes the house ad on screen.
    static void CloseHouseAd() {
        ASSERT_NE(HouseAdPanel::Current(), nullptr);
        HouseAdPanel::Current()->Close();
    }

    // Names of the analytics back end's events since the last call.
    static std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsRecorder::TakeNew())
            if (e.sink == "analytics") names.push_back(e.name);
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};
