/*
 * Shared spellings for parameter keys. Case is mixed, as in "Role" beside "level_id", and must be
 * kept, because a key in another case is a different parameter.
 */
#pragma once
// Parameter-name constants shared across the studio's games.

class TrackingParam {
public:
    static constexpr const char* reward_source = "reward_source";
    static constexpr const char* level_id = "level_id";
    static constexpr const char* game_count_last_level_up = "game_count_last_level_up";
    static constexpr const char* Role = "Role";
    static constexpr const char* Size = "Size";
    static constexpr const char* MaxSize = "MaxSize";
    static constexpr const char* name = "name";
    static constexpr const char* day = "day";
};
