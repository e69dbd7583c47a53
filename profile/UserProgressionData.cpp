/*
 * Limits CurIndex to the ladder: with 5 rungs, 9 gives 4.
 */
#include "profile/UserProgressionData.h"

#include <algorithm>

int UserProgressionData::ClampedIndex(int ladderCount) const {
    if (ladderCount <= 0) return -1;
    return std::clamp(CurIndex, 0, ladderCount - 1);
}
