/*
 * Feeds JSON texts to the remote configuration record and checks what comes out, then checks how a
 * rule list answers for an app version. An accepted text overlays the defaults silently, while a
 * rejected one gives the complete defaults and logs a single Info line. The fixture therefore
 * captures logs, and the tests use that line to tell the two outcomes apart. Two tables drive the
 * accepted and rejected texts, and comparing JSON dumps stands in for comparing whole records. The
 * version tests at the end need no log capture and run without the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/FirebaseConfig.h"
#include "platform/engine/Debug.h"
#include "support/LogCapture.h"

namespace {
// Rejections are reported at Info level, so an empty result means the text was accepted.
std::vector<std::string> InfoLines() { return TakeLogs(LogLevel::Info); }

// Names the eleven placements one by one. A placement added to the record goes unchecked until it
// is listed here as well.
bool AllPlacements(const InterShowPlacement& p, bool v) {
    return p.switch_game_mode == v && p.training_switch_opponent == v && p.training_play == v && p.training_endgame == v &&
           p.ranking_switch_opponent == v && p.ranking_play == v && p.ranking_set1 == v && p.ranking_set2 == v &&
           p.ranking_endgame == v && p.ranking_leaderboard_close == v && p.shop_close == v;
}

class FirebaseConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLogs();
    }
};

// Empty text counts as nothing configured, not as an error: the defaults come back and nothing is
// logged. Text made of blanks is different and is among the rejected cases below.
TEST_F(FirebaseConfigTest, EmptyTextGivesTheDefaults) {
    FirebaseConfig c = FirebaseConfig::FromConfigText("");
    EXPECT_TRUE(c.offline_play_on_off);
    EXPECT_EQ(c.inter_ad_capping_time, 9);
    EXPECT_EQ(c.inter_ad_show_level, 2);
    EXPECT_EQ(c.open_ad_capping_time, 30);
    EXPECT_TRUE(c.open_ad_on_off_first_open);
    EXPECT_FALSE(c.IsReviewing);
    const InterShowPlacement& p = c.inter_show_placement;
    EXPECT_FALSE(p.switch_game_mode);
    EXPECT_TRUE(p.training_switch_opponent && p.training_play && p.training_endgame);
    EXPECT_FALSE(p.ranking_switch_opponent || p.ranking_play || p.ranking_set1 || p.ranking_leaderboard_close);
    EXPECT_TRUE(p.ranking_set2 && p.ranking_endgame && p.shop_close);
    EXPECT_EQ(c.BotAngry.FirstScore, 30);
    EXPECT_FLOAT_EQ(c.BotAngry.PercentSpeedUp, 0.25f);
    // Both rule lists exist in the default record, which matters for the cases below where they
    // disappear.
    ASSERT_TRUE(c.UpdateVersion.ForceUpdate.has_value());
    EXPECT_FALSE(c.UpdateVersion.ForceUpdate->GetValueGreaterEqualTo("1.0"));
    ASSERT_EQ(c.UpdateVersion.NotifyUpdate->configs.size(), 1u);
    EXPECT_EQ(c.UpdateVersion.NotifyUpdate->configs[0].version, "1.0");
    EXPECT_TRUE(InfoLines().empty());
}

// One accepted text. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct ParseCase {
    const char* name;
    const char* text;
    std::function<void(FirebaseConfig&)> check;
};

// Googletest finds this overload by argument type and prints the case by name instead of dumping
// the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

const ParseCase kParseCases[] = {
    {"OneMemberRestDefault", R"({"inter_ad_capping_time": 20})",
     [](FirebaseConfig& c) {
         EXPECT_EQ(c.inter_ad_capping_time, 20);
         // A member the text leaves out keeps the value of the default record.
         EXPECT_EQ(c.unlock_now_capping_time, 9);
         EXPECT_TRUE(c.inter_show_placement.shop_close);
     }},
    {"NamesIgnoreCase", R"({"INTER_AD_capping_TIME": 21, "isreviewing": true, "botangry": {"STEP": 4}})",
     [](FirebaseConfig& c) {
         EXPECT_EQ(c.inter_ad_capping_time, 21);
         EXPECT_TRUE(c.IsReviewing);
         EXPECT_EQ(c.BotAngry.Step, 4);
     }},
    {"LaterDuplicateWins", R"({"Step_unknown": 1, "level_show_rate": 3, "LEVEL_SHOW_RATE": 5})",
     [](FirebaseConfig& c) { EXPECT_EQ(c.level_show_rate, 5); }},
    {"PlacementReplacedNotMerged", R"({"inter_show_placement": {"shop_close": false}})",
     [](FirebaseConfig& c) { EXPECT_TRUE(AllPlacements(c.inter_show_placement, false)); }},
    {"PlacementGivenMembersOnly", R"({"inter_show_placement": {"Ranking_Play": true}})",
     [](FirebaseConfig& c) {
         // Giving the placement object replaces the default one. Members it doesn't name become
         // false, even training_play, which is true by default.
         EXPECT_TRUE(c.inter_show_placement.ranking_play);
         EXPECT_FALSE(c.inter_show_placement.training_play);
     }},
    {"BotAngryTakesItsOwnDefaults", R"({"BotAngry": {"Step": 10}})",
     [](FirebaseConfig& c) {
         // Unlike the placements, a partly given BotAngry keeps its usual values for the members
         // left out.
         EXPECT_EQ(c.BotAngry.Step, 10);
         EXPECT_EQ(c.BotAngry.FirstScore, 30);
         EXPECT_EQ(c.BotAngry.AngryCount, 3);
         EXPECT_EQ(c.BotAngry.BallRandomBotPos, 10);
         EXPECT_EQ(c.BotAngry.BallRandomPosPercent, 30);
         EXPECT_FLOAT_EQ(c.BotAngry.PercentSpeedUp, 0.25f);
     }},
    {"UpdateVersionWithoutRulesHasNone", R"({"UpdateVersion": {"AndroidUrl": "https://store/x"}})",
     [](FirebaseConfig& c) {
         EXPECT_EQ(c.GetUpdateURL(), "https://store/x");
         // An UpdateVersion object starts without rules, so the lists of the default record don't
         // survive when just a URL is given.
         EXPECT_FALSE(c.UpdateVersion.ForceUpdate.has_value());
         EXPECT_FALSE(c.UpdateVersion.NotifyUpdate.has_value());
     }},
    {"RulesArrayReplacesTheDefaultList",
     R"({"UpdateVersion": {"ForceUpdate": {"configs": [{"version": "2.0", "value": true}, null, {"version": "1.5"}]}}})",
     [](FirebaseConfig& c) {
         ASSERT_TRUE(c.UpdateVersion.ForceUpdate.has_value());
         const auto& rules = c.UpdateVersion.ForceUpdate->configs;
         // The null element is dropped, so three array entries become two rules, still in the
         // order of the text.
         ASSERT_EQ(rules.size(), 2u);
         EXPECT_EQ(rules[0].version, "2.0");
         EXPECT_TRUE(rules[0].value);
         // A rule without a value member reads as false.
         EXPECT_FALSE(rules[1].value);
         EXPECT_FALSE(c.UpdateVersion.NotifyUpdate.has_value());
     }},
    {"NullRuleIsAbsent", R"({"UpdateVersion": {"ForceUpdate": null, "NotifyUpdate": {"configs": null}}})",
     [](FirebaseConfig& c) {
         // Null at the two depths differs: a null rule object is absent, while a null configs
         // leaves the rule present with an empty list.
         EXPECT_FALSE(c.UpdateVersion.ForceUpdate.has_value());
         ASSERT_TRUE(c.UpdateVersion.NotifyUpdate.has_value());
         EXPECT_TRUE(c.UpdateVersion.NotifyUpdate->configs.empty());
     }},
    {"WholeFloatFitsAnInt", R"({"open_ad_capping_time": 45.0, "BotAngry": {"PercentSpeedUp": 1}})",
     [](FirebaseConfig& c) {
         // A number written with a fraction fits an integer member if it is whole. 45.0 passes
         // here, while 9.5 is rejected below.
         EXPECT_EQ(c.open_ad_capping_time, 45);
         EXPECT_FLOAT_EQ(c.BotAngry.PercentSpeedUp, 1.f);
     }},
};

// The fixture brings the testing::Test base and WithParamInterface adds just GetParam, so the
// class has a single Test base.
class FirebaseConfigParse : public FirebaseConfigTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(FirebaseConfigParse, Reads) {
    FirebaseConfig c = FirebaseConfig::FromConfigText(GetParam().text);
    GetParam().check(c);
    // Needed beside the checks, because a rejected text would also satisfy any check that expects
    // a default value.
    EXPECT_TRUE(InfoLines().empty());
}

// Case names replace the numeric suffixes, as in Cases/FirebaseConfigParse.Reads/NamesIgnoreCase.
INSTANTIATE_TEST_SUITE_P(Cases, FirebaseConfigParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every rejected text yields the full defaults, even the members it gave correctly.
class FirebaseConfigReject : public FirebaseConfigTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(FirebaseConfigReject, FallsBackToDefaults) {
    FirebaseConfig c = FirebaseConfig::FromConfigText(GetParam());
    EXPECT_EQ(DumpJson(c.ToJson()), DumpJson(FirebaseConfig().ToJson()));
    auto lines = InfoLines();
    // Must hold before lines[0] is read below.
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The size check
    // after it makes sure a reason follows the prefix.
    EXPECT_EQ(lines[0].rfind("ParseConfig: error: ", 0), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), std::string("ParseConfig: error: ").size());
}

// Covers broken syntax, trailing text, wrong types, nulls for members that need a value, and
// top-level values that aren't objects. Numbers must fit as well: 99999999999 is beyond 32 bits,
// and 18446744073709551615 is 2^64 - 1, which a careless narrowing would turn into -1.
INSTANTIATE_TEST_SUITE_P(
    Texts, FirebaseConfigReject,
    ::testing::Values(R"({"inter_ad_capping_time": 20,)", "not json", R"({"inter_ad_capping_time": 20} trailing)",
                      R"({"inter_ad_capping_time": 20, "IsReviewing": "yes"})", R"({"inter_ad_capping_time": "20"})",
                      R"({"inter_ad_capping_time": 9.5})", R"({"inter_ad_capping_time": 99999999999})",
                      R"({"inter_ad_capping_time": 18446744073709551615})",
                      R"({"inter_ad_capping_time": 20, "open_ad_on_off": null})", R"({"BotAngry": [1]})",
                      R"({"inter_show_placement": null})", R"({"UpdateVersion": {"ForceUpdate": {"configs": {}}}})",
                      R"({"UpdateVersion": {"ForceUpdate": {"configs": [{"version": 2, "value": true}]}}})", "[1, 2]",
                      "   ", "\"text\"",
                      // Past the size cap: rejected before parsing.
                      "{\"AppId\": \"" + std::string(FirebaseConfig::kMaxConfigText, 'x') + "\"}"));

// Sets values that differ from the defaults, writes them and reads them back. The removed
// NotifyUpdate matters most: its absence has to survive, not turn into the default list again.
TEST_F(FirebaseConfigTest, WrittenRecordReadsBack) {
    FirebaseConfig c;
    c.inter_ad_capping_time = 33;
    c.inter_show_placement.switch_game_mode = true;
    // Works without creating the rule first because the default record already holds one.
    c.UpdateVersion.ForceUpdate->configs.push_back({"2.1", true});
    c.UpdateVersion.NotifyUpdate.reset();
    c.BotAngry.PercentSpeedUp = 0.5f;
    const std::string text = DumpJson(c.ToJson());
    EXPECT_EQ(DumpJson(FirebaseConfig::FromConfigText(text).ToJson()), text);
}

struct VersionCase {
    std::string app;
    bool expected;
};

// The rule with the highest version not above the app's answers. App 1.9.3 falls to rule 1.5 and
// gets true, and 2.1 falls to 2.0 and gets false. App 0.9 is below them all and gets the false of
// the lowest rule, 1.0. An unreadable app version gets false here too.
TEST(ConfigByVersion, HighestRuleNotAboveTheApp) {
    const VersionCase cases[] = {{"1.4", false}, {"1.5", true}, {"1.9.3", true}, {"2.0", false},
                                 {"2.1", false}, {"0.9", false}, {"1.5.0", true}, {"junk", false}};
    for (const auto& c : cases) {
        BoolConfigByVersion rule;
        // Listed out of order on purpose, and rebuilt for each case so that every lookup starts
        // from an unsorted list.
        rule.configs = {{"2.0", false}, {"1.0", false}, {"1.5", true}};
        EXPECT_EQ(rule.GetValueGreaterEqualTo(c.app), c.expected) << c.app;
        EXPECT_EQ(rule.configs[0].version, "1.0");  // sorted, and kept so
        EXPECT_EQ(rule.configs[2].version, "2.0");
    }
}

TEST(ConfigByVersion, EdgeRules) {
    BoolConfigByVersion single;
    single.configs = {{"3.0", true}};
    // A lone rule answers even for an app older than its version.
    EXPECT_TRUE(single.GetValueGreaterEqualTo("1.0"));

    BoolConfigByVersion none;
    EXPECT_FALSE(none.GetValueGreaterEqualTo("1.0"));
    EXPECT_FALSE(none.isDirty);

    BoolConfigByVersion sticky;
    sticky.configs = {{"1.0", false}, {"1.5", true}};
    EXPECT_TRUE(sticky.GetValueGreaterEqualTo("1.5"));
    // 0.9 alone would get the false of rule 1.0. It gets true because the object keeps the answer
    // of its first lookup, so asking about another version takes a new object.
    EXPECT_TRUE(sticky.GetValueGreaterEqualTo("0.9"));

    // Unreadable versions take no part; the lowest readable rule answers for an older app.
    BoolConfigByVersion mixed;
    mixed.configs = {{"x.y", true}, {"2.0", false}, {"1.0.0", true}, {"1.0", false}};
    // The readable rules sort as 1.0, 1.0.0, 2.0, and the highest not above the app is 1.0.0,
    // which is true.
    EXPECT_TRUE(mixed.GetValueGreaterEqualTo("1.0.0"));  // 1.0 < 1.0.0
    BoolConfigByVersion older;
    older.configs = {{"bad", false}, {"3.0", true}, {"4.0", false}};
    EXPECT_TRUE(older.GetValueGreaterEqualTo("1.0"));
    BoolConfigByVersion unreadable;
    unreadable.configs = {{"a", true}, {"b", false}};
    // With no readable version the result is still true here, unlike the false of an empty list.
    EXPECT_TRUE(unreadable.GetValueGreaterEqualTo("9.0"));
}

// A version has two to four numeric parts. One part, five parts, an empty part, a sign, a trailing
// blank or a number too large for its part makes Parse return nothing.
TEST(AppVersion, ParseAndOrder) {
    for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "1.-2", "a.b", "1.2 ", "99999999999.1"})
        EXPECT_FALSE(AppVersion::Parse(bad).has_value()) << bad;
    // When one version is the beginning of the other, the shorter one is lower.
    EXPECT_LT(*AppVersion::Parse("1.0"), *AppVersion::Parse("1.0.0"));
    // Parts compare as numbers, 9 below 10; compared as text, 1.10 would come first.
    EXPECT_LT(*AppVersion::Parse("1.9.9"), *AppVersion::Parse("1.10"));
    EXPECT_EQ(*AppVersion::Parse("2.0.1.7"), *AppVersion::Parse("2.0.1.7"));
}
}  // namespace
