#pragma once
// Where an interstitial may be shown. A fresh object allows none; FirebaseConfig sets the defaults.
struct InterShowPlacement {
    bool switch_game_mode = false;
    bool training_switch_opponent = false;
    bool training_play = false;
    bool training_endgame = false;
    bool ranking_switch_opponent = false;
    bool ranking_play = false;
    bool ranking_set1 = false;
    bool ranking_set2 = false;
    bool ranking_endgame = false;
    bool ranking_leaderboard_close = false;
    bool shop_close = false;
};
