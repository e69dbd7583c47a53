#pragma once
// One entry of the progression ladder.
#include <string>

struct ProgressUnlockInOrder {
    std::string Level;  // label only: table position, Id and type (see UpdateLevel)
    std::string Id;     // the item's catalogue Id
    std::string Type;   // "ball", "racket" or "opponent"
    int Require = 0;    // points needed to pass the entry
    std::string UnlockType;  // "Free": passing unlocks; "VideoAds": passing offers it for a video
};
