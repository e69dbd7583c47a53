/*
 * Pins down how JSON text is read, searched and written. ParseJson yields an optional, so
 * malformed text comes back as nullopt plus a message, and the typed getters likewise answer
 * nullopt when a value has the wrong type or range. FindMember answers with a pointer, null when
 * nothing matches.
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
    // Both "Name" and "name" exist, so the any-case search has to prefer an exact match: "name"
    // gives "lower" although "Name" comes first. "NAME" matches neither exactly and gets the first
    // in the text. "Inner" sits one level down and is not found.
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
        // dump() would put quotes round a string, so strings are read out raw, while the number 7
        // is dumped to "7".
        EXPECT_EQ(m->is_string() ? m->get<std::string>() : m->dump(), c.expected);
    }
    EXPECT_EQ(FindMember(Json::array({1, 2}), "0", true), nullptr);
    EXPECT_EQ(FindMember(Json("text"), "text", true), nullptr);
}

TEST(Json, TypedGettersNeverThrow) {
    const Json j = *ParseJson(R"({"i":3,"big":1099511627776,"f":1.5,"s":"3","b":true,"n":null,"neg":-2})");
    EXPECT_EQ(GetInt(j, "i"), 3);
    EXPECT_EQ(GetInt(j, "neg"), -2);
    EXPECT_EQ(GetInt(j, "f"), std::nullopt);    // not a whole number
    EXPECT_EQ(GetInt(j, "s"), std::nullopt);    // text is not a number
    EXPECT_EQ(GetInt(j, "big"), std::nullopt);  // does not fit an int
    EXPECT_EQ(GetInt64(j, "big"), 1099511627776LL);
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
    // Besides unfinished texts, the list has a complete object followed by an extra brace: the
    // whole text must be valid, not just its start.
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "{'a':1}", "nul", "{\"a\":1}}"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(ParseJson(text, &error), std::nullopt);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(ParseJson("{}", nullptr), Json::object());
}

TEST(Json, DumpIsCompactInInsertionOrder) {
    Json j = Json::object();
    j["zeta"] = 1;
    j["alpha"] = "x";
    j["mid"] = Json::array({true, 2.5});
    // Sorted keys would put alpha first.
    EXPECT_EQ(DumpJson(j), R"({"zeta":1,"alpha":"x","mid":[true,2.5]})");
    // Invalid UTF-8 (say, from a stored preference) must not throw at write time.
    j["bad"] = std::string("\xff\xfe", 2);
    EXPECT_NO_THROW(DumpJson(j));
}
