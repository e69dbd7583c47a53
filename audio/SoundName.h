#pragma once
// Clip names of the game's sounds, as they appear in the controller's clip list.

struct SoundName {
    static constexpr const char* HitFar = "HitFar";
    static constexpr const char* HitNear = "HitNear";
    static constexpr const char* LoseJingle = "LoseJingle";
    static constexpr const char* Win = "win";
    // Background music names; only BG1 ships.
    static constexpr const char* BG1 = "BGM1";
    static constexpr const char* BG2 = "BGM2";
    static constexpr const char* BG3 = "BGM3";
    static constexpr const char* BG_ = "BGM";
};
