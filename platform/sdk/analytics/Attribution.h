#pragma once
// Stand-in for the attribution service: a device identifier kept for the installation, events
// with text parameters, and the ad-revenue module.
#include <map>
#include <string>
#include <vector>
#include <utility>

class Attribution {
public:
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    // Mediation types the ad-revenue module knows.
    static constexpr int kMediationIronSource = 2;
    static constexpr int kMediationApplovinMax = 3;

    // Made on first use and kept in the data folder, so it survives restarts like a real one.
    static std::string GetDeviceId();
    static void SendEvent(const std::string& name, const TextMap& values);
    static void LogAdRevenue(const std::string& monetizationNetwork, int mediationNetwork, double revenue,
                             const std::string& currency, const TextMap& additional);
    // The ad-revenue module: started once by the boot; the stand-in only notes it.
    static void StartAdRevenue();
    static bool IsAdRevenueStarted();
    // Tests: forget the cached identifier (the data folder may have changed).
    static void ResetForTests();
};
