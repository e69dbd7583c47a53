#pragma once
// One paid ad impression, as the ad adapters report it.
#include <string>

enum class AdFormat { interstitial = 0, video_rewarded = 1 };

class ImpressionData {
public:
    std::string CountryCode;
    std::string AdPlatform;  // "Applovin" or "Max"; "Ironsource" selects the other mediation type
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;      // US dollars
    std::string AdFormat;    // "interstitial", "video_reward" or "banner"
};
