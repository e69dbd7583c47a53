/*
 * Shared spellings for parameter values, each text equal to its identifier. Using the constants
 * keeps one value from being split in reports by a typing difference. The text "day" also exists
 * as a key in TrackingParam; here it stands on the value side of a pair.
 */
#pragma once
// Parameter-value constants shared across the studio's games.

class TrackingValue {
public:
    static constexpr const char* Double_Prize = "Double_Prize";
    static constexpr const char* Revive = "Revive";
    static constexpr const char* Timeout = "Timeout";
    static constexpr const char* Luckydraw = "Luckydraw";
    static constexpr const char* Unlock_Fish = "Unlock_Fish";
    static constexpr const char* Unlock_Blade = "Unlock_Blade";
    static constexpr const char* Unlock_Ocean = "Unlock_Ocean";
    static constexpr const char* Unlock_Trail = "Unlock_Trail";
    static constexpr const char* MiniGame_Skip = "MiniGame_Skip";
    static constexpr const char* MiniGame_Unlock = "MiniGame_Unlock";
    static constexpr const char* day = "day";
    static constexpr const char* Plus_Energy_By_AD = "Plus_Energy_By_AD";
    static constexpr const char* Host = "Host";
    static constexpr const char* Invited = "Invited";
};
