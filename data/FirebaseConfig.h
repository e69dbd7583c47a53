#pragma once
// The remote settings record: every tunable the game reads from its remote configuration, each
// with a default so the game runs unchanged when nothing was fetched.
//
// Parse rule (FromConfigText): member names match regardless of case, unknown members are
// ignored, absent ones keep the defaults. A nested object or array that the text gives replaces the
// default one entirely (built fresh from its own type, then filled), it is never merged. Invalid
// JSON or a value that does not fit its field rejects the whole text: all defaults.
#include <string>
#include <string_view>

#include "data/BotAngryState.h"
#include "data/InterShowPlacement.h"
#include "data/UpdateVersionConfig.h"
#include "platform/engine/Json.h"

class FirebaseConfig {
public:
    // Past this a text is no configuration but a fault (or an error page); it is rejected unread.
    static constexpr size_t kMaxConfigText = 1u << 20;

    bool offline_play_on_off = true;
    int inter_ad_capping_time = 9;  // seconds
    int inter_ad_show_level = 2;
    bool inter_ad_at_play_button = false;
    int unlock_now_capping_time = 9;  // seconds
    std::string open_ad_unit_id;      // default: the build setting "ad_app_open_unit_id"
    int open_ad_capping_time = 30;    // seconds
    bool open_ad_on_off = true;
    bool open_ad_on_off_first_open = true;
    int level_show_rate = 1;
    bool show_rate_off_country = false;
    bool IsReviewing = false;
    std::string AppId;  // default: the build setting "store_app_id"
    bool EnableRating = false;
    InterShowPlacement inter_show_placement;
    UpdateVersionConfig UpdateVersion;
    BotAngryState BotAngry;

    FirebaseConfig();

    const std::string& GetUpdateURL() const { return UpdateVersion.AndroidUrl; }

    // An empty text gives the defaults; on error logs "ParseConfig: error: " and the reason.
    static FirebaseConfig FromConfigText(std::string_view text);
    // The same without the log: false with the reason in error.
    static bool TryParse(std::string_view text, FirebaseConfig& out, std::string& error);

    // Every field, in declaration order (nested rules included).
    Json ToJson() const;
};
