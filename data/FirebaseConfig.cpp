/*
 * Turns configuration text into a settings record and a record back into JSON. TryParse hands the
 * parsed JSON to a Reader, whose Read overloads walk it: Members visits an object's members, and
 * Field tries one name and picks the overload by the type of the target. The first misfit is kept
 * in the Reader's error and ends the walk. The filled record reaches the caller only if no error
 * was kept, so a rejected text yields plain defaults. ToJson writes the same names that Read looks
 * for.
 */
#include "data/FirebaseConfig.h"

#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/Settings.h"

namespace {
// Reads members into a record; the first misfit stops the read with a reason.
class Reader {
public:
    // Empty means no misfit so far, so this string is both the message and the stop flag.
    std::string error;

    bool Ok() const { return error.empty(); }

    // One member of an object being read, with the path of the object it is in.
    struct Member {
        std::string_view key;
        const Json& value;
        // A view only: the string behind it belongs to the caller of Read and lasts just until
        // that call returns, so a Member must not be kept.
        std::string_view path;
    };

    // Calls f(member) for every member of an object, in text order, so that of two members
    // differing only in case the later one wins.
    template <class F>
    void Members(const Json& j, std::string_view path, F&& f) {
        // After a misfit in one array element, the calls for the remaining elements end here
        // without reading anything.
        if (!Ok()) return;
        if (!j.is_object()) return Fail(path, "an object");
        for (auto it = j.begin(); it != j.end() && Ok(); ++it) f(Member{it.key(), *it, path});
    }

    // Reads the member into `out` when it is called `name` (in any case).
    template <class T>
    bool Field(const Member& m, const char* name, T& out) {
        if (!EqualsIgnoreCase(m.key, name)) return false;
        // The path uses the name given in code, not the spelling in the text: "botangry" holding a
        // bad "STEP" is reported as "BotAngry.Step".
        Read(m.value, Path(m.path, name), out);
        // True means the name matched, even if the value did not fit. The || chains below rely on
        // this to stop at the matching field; an unknown name falls through the whole chain and is
        // ignored.
        return true;
    }

    void Read(const Json& v, std::string_view path, bool& out) {
        if (v.is_boolean()) out = v.get<bool>();
        else Fail(path, "true or false");
    }
    // A number written as 30.0 is accepted as 30, while 30.5 is refused, as is a string such as
    // "30".
    void Read(const Json& v, std::string_view path, int& out) {
        if (v.is_number_integer()) {
            if (const auto n = AsInt(v)) { out = *n; return; }
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            // The range is tested before the cast, since converting a double outside the range of
            // int is undefined behaviour.
            if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(d);
                return;
            }
        }
        Fail(path, "a whole number that fits an int");
    }
    void Read(const Json& v, std::string_view path, float& out) {
        if (v.is_number()) {
            const double d = v.get<double>();
            // Compared as a double before narrowing: 1e39 is above the largest float, about
            // 3.4e38, and is refused rather than converted.
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) { out = static_cast<float>(d); return; }
        }
        Fail(path, "a number");
    }
    // null gives an empty string here, whereas for a bool or a number null is a misfit that
    // rejects the whole text.
    void Read(const Json& v, std::string_view path, std::string& out) {
        if (v.is_string()) out = v.get<std::string>();
        else if (v.is_null()) out.clear();
        else Fail(path, "a string");
    }

    void Read(const Json& j, std::string_view path, InterShowPlacement& out) {
        // Drops the flags set by the FirebaseConfig constructor. If the text gives only
        // shop_close, then training_play takes InterShowPlacement's own initial value, not the one
        // the constructor assigned.
        out = InterShowPlacement{};
        Members(j, path, [&](const Member& m) {
            Field(m, "switch_game_mode", out.switch_game_mode) || Field(m, "training_switch_opponent", out.training_switch_opponent) ||
                Field(m, "training_play", out.training_play) || Field(m, "training_endgame", out.training_endgame) ||
                Field(m, "ranking_switch_opponent", out.ranking_switch_opponent) || Field(m, "ranking_play", out.ranking_play) ||
                Field(m, "ranking_set1", out.ranking_set1) || Field(m, "ranking_set2", out.ranking_set2) ||
                Field(m, "ranking_endgame", out.ranking_endgame) || Field(m, "ranking_leaderboard_close", out.ranking_leaderboard_close) ||
                Field(m, "shop_close", out.shop_close);
        });
    }

    void Read(const Json& j, std::string_view path, BotAngryState& out) {
        // With {"Step": 10} the result is Step 10 and FirstScore 30, the latter from BotAngryState
        // itself.
        out = BotAngryState{};
        Members(j, path, [&](const Member& m) {
            Field(m, "FirstScore", out.FirstScore) || Field(m, "Step", out.Step) ||
                Field(m, "PercentSpeedUp", out.PercentSpeedUp) || Field(m, "AngryCount", out.AngryCount) ||
                Field(m, "BallRandomBotPos", out.BallRandomBotPos) || Field(m, "BallRandomPosPercent", out.BallRandomPosPercent);
        });
    }

    void Read(const Json& j, std::string_view path, BoolConfigByVersion::Config& out) {
        out = {};
        Members(j, path, [&](const Member& m) { Field(m, "version", out.version) || Field(m, "value", out.value); });
    }

    // null means absent, as for any rule the text leaves out.
    void Read(const Json& j, std::string_view path, std::optional<BoolConfigByVersion>& out) {
        // Cleared before the null test, so that null also removes a rule read from an earlier
        // member whose name differs only in case.
        out.reset();
        if (j.is_null()) return;
        BoolConfigByVersion rule;
        Members(j, path, [&](const Member& m) {
            // The list is read by hand because there is no Read overload for an array; the two
            // addresses go through Field as usual.
            if (EqualsIgnoreCase(m.key, "configs")) {
                // A second member such as "Configs" replaces the earlier list instead of adding to
                // it.
                rule.configs.clear();
                // The elements share this path without an index, so a bad one is reported as, for
                // example, "UpdateVersion.NotifyUpdate.configs.value must be true or false".
                const std::string p = Path(path, "configs");
                // A null list leaves the rule present but without entries, for which
                // GetValueGreaterEqualTo answers false.
                if (m.value.is_null()) return;
                if (!m.value.is_array()) return Fail(p, "an array");
                for (const Json& e : m.value) {
                    if (e.is_null()) continue;  // a hole in the list is no rule
                    BoolConfigByVersion::Config c;
                    Read(e, p, c);
                    rule.configs.push_back(std::move(c));
                }
            } else {
                Field(m, "AndroidUrl", rule.AndroidUrl) || Field(m, "iOSUrl", rule.iOSUrl);
            }
        });
        // An empty object therefore gives a rule with no entries, which is distinct from the
        // absent rule that null gives. After a misfit a partly filled rule also lands here, but
        // TryParse then discards the whole record.
        out = std::move(rule);
    }

    void Read(const Json& j, std::string_view path, UpdateVersionConfig& out) {
        // As with the placements, a text that gives only AndroidUrl here loses the two "1.0" rules
        // from the FirebaseConfig constructor.
        out = UpdateVersionConfig{};
        Members(j, path, [&](const Member& m) {
            Field(m, "AndroidUrl", out.AndroidUrl) || Field(m, "iOSUrl", out.iOSUrl) ||
                Field(m, "NotifyUpdate", out.NotifyUpdate) || Field(m, "ForceUpdate", out.ForceUpdate);
        });
    }

    // Unlike the nested overloads this one does not reset its target: the caller passes a newly
    // constructed record, and members the text leaves out keep the constructor's values. The empty
    // root path makes Fail say "the configuration must be an object" when the top level is, say,
    // an array.
    void Read(const Json& j, FirebaseConfig& c) {
        Members(j, "", [&](const Member& m) {
            Field(m, "offline_play_on_off", c.offline_play_on_off) || Field(m, "inter_ad_capping_time", c.inter_ad_capping_time) ||
                Field(m, "inter_ad_show_level", c.inter_ad_show_level) || Field(m, "inter_ad_at_play_button", c.inter_ad_at_play_button) ||
                Field(m, "unlock_now_capping_time", c.unlock_now_capping_time) || Field(m, "open_ad_unit_id", c.open_ad_unit_id) ||
                Field(m, "open_ad_capping_time", c.open_ad_capping_time) || Field(m, "open_ad_on_off", c.open_ad_on_off) ||
                Field(m, "open_ad_on_off_first_open", c.open_ad_on_off_first_open) || Field(m, "level_show_rate", c.level_show_rate) ||
                Field(m, "show_rate_off_country", c.show_rate_off_country) || Field(m, "IsReviewing", c.IsReviewing) ||
                Field(m, "AppId", c.AppId) || Field(m, "EnableRating", c.EnableRating) ||
                Field(m, "inter_show_placement", c.inter_show_placement) || Field(m, "UpdateVersion", c.UpdateVersion) ||
                Field(m, "BotAngry", c.BotAngry);
        });
    }

private:
    static std::string Path(std::string_view parent, std::string_view name) {
        return parent.empty() ? std::string(name) : std::string(parent).append(".").append(name);
    }
    void Fail(std::string_view path, std::string_view wanted) {
        // Later misfits do not overwrite the first, so the reason names the earliest one in text
        // order.
        if (Ok()) error = std::string(path.empty() ? "the configuration" : path).append(" must be ").append(wanted);
    }
};

// A rule with a single entry answers with its value for whatever application version is asked,
// because GetValueGreaterEqualTo compares versions only when there are at least two entries.
BoolConfigByVersion OneRule(const char* version, bool value) {
    BoolConfigByVersion rule;
    rule.configs.push_back({version, value});
    return rule;
}

Json ToJson(const InterShowPlacement& p) {
    return Json{{"switch_game_mode", p.switch_game_mode},
                {"training_switch_opponent", p.training_switch_opponent},
                {"training_play", p.training_play},
                {"training_endgame", p.training_endgame},
                {"ranking_switch_opponent", p.ranking_switch_opponent},
                {"ranking_play", p.ranking_play},
                {"ranking_set1", p.ranking_set1},
                {"ranking_set2", p.ranking_set2},
                {"ranking_endgame", p.ranking_endgame},
                {"ranking_leaderboard_close", p.ranking_leaderboard_close},
                {"shop_close", p.shop_close}};
}

// An absent rule is written as null, which Read turns back into an absent one. The cached answer
// (isDirty, currentValue) is left out, so a rule read back works out its value again.
Json ToJson(const std::optional<BoolConfigByVersion>& rule) {
    if (!rule) return nullptr;
    Json configs = Json::array();
    for (const auto& c : rule->configs) configs.push_back(Json{{"version", c.version}, {"value", c.value}});
    return Json{{"configs", std::move(configs)}, {"AndroidUrl", rule->AndroidUrl}, {"iOSUrl", rule->iOSUrl}};
}
}  // namespace

FirebaseConfig::FirebaseConfig()
    : open_ad_unit_id(Settings::GetString("ad_app_open_unit_id")), AppId(Settings::GetString("store_app_id")) {
    // These are set here and not in InterShowPlacement, so they apply only while the text gives no
    // inter_show_placement object of its own.
    inter_show_placement.training_switch_opponent = true;
    inter_show_placement.training_play = true;
    inter_show_placement.training_endgame = true;
    inter_show_placement.ranking_set2 = true;
    inter_show_placement.ranking_endgame = true;
    inter_show_placement.shop_close = true;
    UpdateVersion.NotifyUpdate = OneRule("1.0", false);
    UpdateVersion.ForceUpdate = OneRule("1.0", false);
}

bool FirebaseConfig::TryParse(std::string_view text, FirebaseConfig& out, std::string& error) {
    // Defaults go in before any check, so each failing return below leaves the caller a usable
    // record.
    out = FirebaseConfig{};
    if (text.empty()) return true;
    // Exactly 1048576 bytes still pass; one more is refused before the JSON parser sees it.
    if (text.size() > kMaxConfigText) {
        error = "configuration text too large (" + std::to_string(text.size()) + " bytes)";
        return false;
    }
    auto json = ParseJson(text, &error);
    if (!json) return false;
    // Filled apart from out, so a misfit halfway through cannot leave a mix of fetched values and
    // defaults.
    FirebaseConfig parsed;
    Reader reader;
    reader.Read(*json, parsed);
    if (!reader.Ok()) {
        error = reader.error;
        return false;
    }
    out = std::move(parsed);
    return true;
}

FirebaseConfig FirebaseConfig::FromConfigText(std::string_view text) {
    FirebaseConfig config;
    std::string error;
    // No fallback is needed after the log: on failure TryParse has already put the defaults in
    // config.
    if (!TryParse(text, config, error)) Debug::Log("ParseConfig: error: " + error);
    return config;
}

Json FirebaseConfig::ToJson() const {
    // The nested calls are written ::ToJson because inside this member the plain name finds only
    // the member itself, which takes no argument.
    return Json{{"offline_play_on_off", offline_play_on_off},
                {"inter_ad_capping_time", inter_ad_capping_time},
                {"inter_ad_show_level", inter_ad_show_level},
                {"inter_ad_at_play_button", inter_ad_at_play_button},
                {"unlock_now_capping_time", unlock_now_capping_time},
                {"open_ad_unit_id", open_ad_unit_id},
                {"open_ad_capping_time", open_ad_capping_time},
                {"open_ad_on_off", open_ad_on_off},
                {"open_ad_on_off_first_open", open_ad_on_off_first_open},
                {"level_show_rate", level_show_rate},
                {"show_rate_off_country", show_rate_off_country},
                {"IsReviewing", IsReviewing},
                {"AppId", AppId},
                {"EnableRating", EnableRating},
                {"inter_show_placement", ::ToJson(inter_show_placement)},
                {"UpdateVersion",
                 Json{{"AndroidUrl", UpdateVersion.AndroidUrl},
                      {"iOSUrl", UpdateVersion.iOSUrl},
                      {"NotifyUpdate", ::ToJson(UpdateVersion.NotifyUpdate)},
                      {"ForceUpdate", ::ToJson(UpdateVersion.ForceUpdate)}}},
                {"BotAngry",
                 Json{{"FirstScore", BotAngry.FirstScore},
                      {"Step", BotAngry.Step},
                      {"PercentSpeedUp", BotAngry.PercentSpeedUp},
                      {"AngryCount", BotAngry.AngryCount},
                      {"BallRandomBotPos", BotAngry.BallRandomBotPos},
                      {"BallRandomPosPercent", BotAngry.BallRandomPosPercent}}}};
}
