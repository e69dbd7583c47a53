/*
 * Sends one event per module number through the router and compares the back ends that recorded
 * it, in order, with a table.
 */
#include <gtest/gtest.h>

#include "analytics/ANALYTIC_MODULE.h"
#include "analytics/AnalyticService.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "support/EngineFixture.h"

namespace {

using M = ANALYTIC_MODULE;

// Taking the events also empties the list, so each call sees just what was sent since the last
// one.
std::vector<std::string> Sinks() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsRecorder::TakeNew()) out.push_back(e.sink);
    return out;
}

using AnalyticRouting = EngineFixture;

TEST_F(AnalyticRouting, EveryModuleReachesItsBackEndsInOrder) {
    const std::vector<std::string> all = {"engine", "analytics", "attribution"};
    struct Case {
        int module;
        std::vector<std::string> sinks;
    };
    // Plain integers are cast to the enum, which lets the table include -1; it reaches all three
    // back ends, as 0 does.
    const Case cases[] = {
        {0, all},
        {1, {"engine"}},
        {2, {"analytics"}},
        {3, {"attribution"}},
        {4, all},
        {5, {"engine", "analytics"}},
        {6, {"engine", "attribution"}},
        {7, {"engine"}},
        {8, all},
        {9, {"engine", "attribution"}},
        {10, {"engine", "analytics"}},
        {11, {"engine", "analytics"}},
        {12, {"analytics", "attribution"}},
        {13, {"analytics", "attribution"}},
        {14, all},
        {-1, all},
    };
    auto* router = GameObject::Create("AnalyticService")->AddComponent<AnalyticService>();
    // Until this flag is set, attribution events wait in a queue and would be absent from the
    // lists.
    router->IsInitAppFlyerSuccess(true);
    AnalyticsRecorder::TakeNew();
    for (const Case& c : cases) {
        router->LogEvent("ev", static_cast<M>(c.module));
        EXPECT_EQ(Sinks(), c.sinks) << "module " << c.module;
    }
}

}  // namespace
