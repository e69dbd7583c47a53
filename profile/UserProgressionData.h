#pragma once
#include <vector>

#include "profile/UserPassProgressionData.h"

// Position on the progression ladder.
class UserProgressionData {
public:
    int CurLevel = 1;
    int CurIndex = 0;
    int CurRequire = 0;
    std::vector<UserPassProgressionData> PassProgressionDatas;

    // A stored profile may carry any index; readers of the ladder use this instead of CurIndex.
    // Answers -1 for an empty ladder.
    int ClampedIndex(int ladderCount) const;

    template <class Self, class V>
    static void Visit(Self& self, V& v) {
        v("CurLevel", self.CurLevel);
        v("CurIndex", self.CurIndex);
        v("CurRequire", self.CurRequire);
        v("PassProgressionDatas", self.PassProgressionDatas);
    }
};
