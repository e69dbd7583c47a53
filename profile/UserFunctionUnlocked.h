#pragma once

// Game functions the player has opened.
class UserFunctionUnlocked {
public:
    bool IsRankModeUnlocked = false;

    template <class Self, class V>
    static void Visit(Self& self, V& v) {
        v("IsRankModeUnlocked", self.IsRankModeUnlocked);
    }
};
