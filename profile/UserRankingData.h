#pragma once

// Ranking standing. A new record starts at the ranking rules' begin values.
class UserRankingData {
public:
    UserRankingData();

    int CurRank = 10;
    int CurStar = 1;
    int WinLose = 0;
    int Win = 0;
    int Lose = 0;

    static constexpr int kMinStar = 1;
    static constexpr int kMaxStar = 5;
    // A stored profile may carry any star value; everything that looks up by stars uses this.
    int ClampedStar() const;

    template <class Self, class V>
    static void Visit(Self& self, V& v) {
        v("CurRank", self.CurRank);
        v("CurStar", self.CurStar);
        v("WinLose", self.WinLose);
        v("Win", self.Win);
        v("Lose", self.Lose);
    }
};
