/*
 * Feeds texts and hand-built values through parsing, member lookup, typed getters and dumping. Bad
 * input has to come back as an empty optional, a null pointer or an error text, never as an
 * exception. Most tests run a table of cases and put the case into the trace, so a failure names
 * its input. The later ones cover nesting depth, leftovers after the value and objects with
 * thousands of members.
 */
#include <gtest/gtest.h>

#include "platform/engine/Json.h"

TEST(Json, MemberLookupByCase) {
    const Json j = *ParseJson(R"({"Name":"exact","name":"lower","ScoreMax":7,"nested":{"Inner":1}})");
    struct Case {
        const char* name;
        bool caseInsensitive;
        const char* expected;  // nullptr: not found
    };
    // An exact spelling wins even when case is ignored: "name" gives "lower" although "Name" comes
    // first. Without an exact match the first member in order wins, so "NAME" gives "exact".
    // "Inner" is not found because the lookup does not go into nested objects.
    const Case cases[] = {
        {"Name", false, "exact"},   {"name", false, "lower"},   {"NAME", false, nullptr},
        {"NAME", true, "exact"},    {"name", true, "lower"},    {"Name", true, "exact"},
        {"scoremax", true, "7"},    {"scoremax", false, nullptr}, {"Inner", true, nullptr},
        {"", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.caseInsensitive ? " (any case)" : ""));
        const Json* m = FindMember(j, c.name, c.caseInsensitive);
        if (!c.expected) {
            EXPECT_EQ(m, nullptr);
            continue;
        }
        ASSERT_NE(m, nullptr);
        // Values other than texts are compared by their dump, so the number 7 matches "7".
        EXPECT_EQ(m->is_string() ? m->get<std::string>() : m->dump(), c.expected);
    }
    // An array or a text has no members, so the lookup gives null, even for a name that looks like
    // an index or equals the text.
    EXPECT_EQ(FindMember(Json::array({1, 2}), "0", true), nullptr);
    EXPECT_EQ(FindMember(Json("text"), "text", true), nullptr);
}

TEST(Json, TypedGettersNeverThrow) {
    // big is 2 to the power of 40: too large for a 32-bit int, but fine for GetInt64.
    const Json j = *ParseJson(R"({"i":3,"big":1099511627776,"f":1.5,"s":"3","b":true,"n":null,"neg":-2})");
    EXPECT_EQ(GetInt(j, "i"), 3);
    EXPECT_EQ(GetInt(j, "neg"), -2);
    EXPECT_EQ(GetInt(j, "f"), std::nullopt);    // not a whole number
    EXPECT_EQ(GetInt(j, "s"), std::nullopt);    // text is not a number
    EXPECT_EQ(GetInt(j, "big"), std::nullopt);  // does not fit an int
    EXPECT_EQ(GetInt64(j, "big"), 1099511627776LL);
    // A whole number is accepted as a float, while GetInt refuses 1.5 instead of cutting it to 1.
    EXPECT_EQ(GetFloat(j, "i"), 3.f);
    EXPECT_EQ(GetFloat(j, "f"), 1.5f);
    EXPECT_EQ(GetFloat(j, "n"), std::nullopt);
    EXPECT_EQ(GetString(j, "s"), "3");
    EXPECT_EQ(GetString(j, "i"), std::nullopt);
    EXPECT_EQ(GetBool(j, "b"), true);
    EXPECT_EQ(GetBool(j, "i"), std::nullopt);
    EXPECT_EQ(GetBool(j, "B", true), true);
    EXPECT_EQ(GetString(Json::array(), "s"), std::nullopt);
}

TEST(Json, BadTextGivesAnErrorNotAnException) {
    // The last text is a complete object with one brace too many, so reading a valid value is not
    // enough.
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "{'a':1}", "nul", "{\"a\":1}}"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(ParseJson(text, &error), std::nullopt);
        EXPECT_FALSE(error.empty());
    }
    // The error pointer may be null when the caller does not want the reason.
    EXPECT_EQ(ParseJson("{}", nullptr), Json::object());
}

TEST(Json, DumpIsCompactInInsertionOrder) {
    Json j = Json::object();
    j["zeta"] = 1;
    j["alpha"] = "x";
    j["mid"] = Json::array({true, 2.5});
    EXPECT_EQ(DumpJson(j), R"({"zeta":1,"alpha":"x","mid":[true,2.5]})");
    // Invalid UTF-8 (say, from a stored preference) must not throw at write time.
    j["bad"] = std::string("\xff\xfe", 2);
    // Only the absence of an exception is promised here, not what the bad bytes turn into.
    EXPECT_NO_THROW(DumpJson(j));
}

namespace {
// Nested(2) gives "[[1]]": depth counts the brackets around the inner text.
std::string Nested(int depth, std::string_view inner = "1") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}
}  // namespace

TEST(Json, TextsNestedPastTheLimitAreRefusedBeforeParsing) {
    struct Case {
        std::string text;
        bool valid;
    };
    // An object counts as a level like an array, so one object around kMaxJsonDepth - 1 arrays
    // just fits and one more array is too deep.
    const Case cases[] = {
        {Nested(kMaxJsonDepth), true},
        {Nested(kMaxJsonDepth + 1), false},
        {"{\"a\":" + Nested(kMaxJsonDepth - 1) + "}", true},
        {"{\"a\":" + Nested(kMaxJsonDepth) + "}", false},
        {Nested(70000), false},
        // Siblings do not add up, and brackets inside texts (escaped quotes too) are no nesting.
        {"[" + Nested(kMaxJsonDepth - 1) + "," + Nested(kMaxJsonDepth - 1) + "]", true},
        {"[\"" + std::string(100000, '[') + "\"]", true},
        {"[\"\\\"" + std::string(100000, '{') + "\"]", true},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters because the texts are huge: Nested(70000) alone has 140001 bytes.
        SCOPED_TRACE(c.text.substr(0, 40) + "... (" + std::to_string(c.text.size()) + " bytes)");
        std::string error;
        const auto j = ParseJson(c.text, &error);
        EXPECT_EQ(j.has_value(), c.valid) << error;
        if (j) {
            // The valid texts contain no spaces, so a compact dump must be exactly as long as its
            // source.
            EXPECT_EQ(DumpJson(*j).size(), c.text.size());
        } else {
            EXPECT_EQ(error, "nesting deeper than 512 levels");
        }
    }
}

TEST(Json, NothingMayFollowTheValue) {
    using namespace std::string_literals;
    struct Case {
        // A std::string and not a const char*, which would end at the embedded NUL and hide what
        // follows it.
        std::string text;
        const char* error;  // part of the reason; nullptr: valid
    };
    // {"status":"success"} takes up offsets 0 to 19, so a NUL right behind it is at 20. The one
    // after "succ" is at 15, inside a text, and is refused as well.
    const Case cases[] = {
        {R"({"status":"success"})"s + '\0' + "junk", "NUL byte at offset 20"},
        {R"({"status":"success"})"s + '\0', "NUL byte at offset 20"},
        {R"({"status":"succ)"s + '\0' + R"(ess"})", "NUL byte at offset 15"},
        {R"({"status":"success"} x)", "syntax error"},
        {R"({"status":"success"}{})", "syntax error"},
        {R"({"status":"success"})"s + "\xff", "syntax error"},
        {R"(1 2)", "syntax error"},
        {"\n {\"status\":\"success\"} \r\n\t", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto j = ParseJson(c.text, &error);
        if (!c.error) {
            EXPECT_TRUE(j.has_value()) << error;
            continue;
        }
        EXPECT_FALSE(j.has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Json, LargeObjectsKeepOrderAndFindEveryMember) {
    // Past the size where the index takes over; also duplicates, erasing and copies.
    std::string text = "{";
    for (int i = 0; i < 2000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Repeats k7 on purpose, so 2001 entries are written but 2000 members remain.
    text += "\"k7\":\"again\"}";
    std::optional<Json> parsed = ParseJson(text);
    ASSERT_TRUE(parsed);
    Json j = *parsed;
    ASSERT_EQ(j.size(), 2000u);
    EXPECT_EQ(GetString(j, "k7"), "again");  // the last value, at the first place
    EXPECT_EQ(std::next(j.begin(), 7).key(), "k7");
    for (int i : {0, 15, 16, 17, 1999}) EXPECT_EQ(GetInt(j, "k" + std::to_string(i)), i);
    EXPECT_EQ(FindMember(j, "k2000"), nullptr);
    EXPECT_EQ(GetInt(j, "K1999", true), 1999);

    // Removes k0, k2 and so on up to k1998. The odd ones must keep their order and still be found
    // after moving up.
    for (int i = 0; i < 2000; i += 2) j.erase("k" + std::to_string(i));
    ASSERT_EQ(j.size(), 1000u);
    int expected = 1;
    for (auto it = j.begin(); it != j.end(); ++it, expected += 2) ASSERT_EQ(it.key(), "k" + std::to_string(expected));
    EXPECT_EQ(FindMember(j, "k10"), nullptr);
    EXPECT_EQ(GetInt(j, "k11"), 11);
    j["k10"] = 10;  // appended at the end
    EXPECT_EQ(std::prev(j.end()).key(), "k10");

    const Json copy = j;
    EXPECT_EQ(copy, j);
    EXPECT_EQ(GetInt(copy, "k1999"), 1999);
    EXPECT_EQ(GetInt(copy, "k10"), 10);
    // Of 1001 members the first 995, k1 to k1989, go. That leaves k1991 to k1999 in odd steps and
    // the appended k10, six in all.
    j.erase(j.begin(), std::next(j.begin(), 995));
    EXPECT_EQ(j.size(), 6u);
    EXPECT_EQ(GetInt(j, "k1999"), 1999);
    EXPECT_EQ(FindMember(j, "k11"), nullptr);
    // The copy keeps its members when the source is changed.
    EXPECT_NE(copy, j);
}
