#pragma once
// Families and lengths of the cat's special serves. Fast serves fly 30 % quicker, cross serves
// land on a court edge; a special lasts one, three or four serves.
#include "data/ShopOpponentData.h"

namespace ComboBall {
inline bool IsFast(ComboBallType t) {
    return t == ComboBallType::Fast_1 || t == ComboBallType::Fast_3 || t == ComboBallType::Fast_4;
}
inline bool IsCross(ComboBallType t) {
    return t == ComboBallType::Cross_1 || t == ComboBallType::Cross_3 || t == ComboBallType::Cross_4;
}
// Serves the special lasts; 0 for a value outside the table.
inline int Length(ComboBallType t) {
    switch (t) {
        case ComboBallType::Normal:
        case ComboBallType::Fast_1:
        case ComboBallType::Cross_1: return 1;
        case ComboBallType::Fast_3:
        case ComboBallType::Cross_3: return 3;
        case ComboBallType::Fast_4:
        case ComboBallType::Cross_4: return 4;
    }
    return 0;
}
inline const char* Name(ComboBallType t) {
    switch (t) {
        case ComboBallType::Normal: return "Normal";
        case ComboBallType::Fast_1: return "Fast_1";
        case ComboBallType::Cross_1: return "Cross_1";
        case ComboBallType::Fast_3: return "Fast_3";
        case ComboBallType::Cross_3: return "Cross_3";
        case ComboBallType::Fast_4: return "Fast_4";
        case ComboBallType::Cross_4: return "Cross_4";
    }
    return "Unknown";
}
}  // namespace ComboBall
