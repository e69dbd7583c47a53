/*
 * Pins down how separated text is turned into typed rows. A sample Row is tied to column names by
 * its TinyTable specialisation, and each entry of a case table loads one text, then compares the
 * number of records, the cells and the full list of warnings. The later tests call the smaller
 * helpers directly: header names, the log line for each row, key and value lines, and the
 * conversion of single values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/ShopTables.h"
#include "data/TinyReader.h"
#include "platform/engine/Debug.h"
#include "support/LogCapture.h"

namespace {
// Defaults such as "-", -1 and 42 differ from an empty text or a zero, so a check can tell a field
// the reader left alone from one it filled with nothing.
struct Row {
    std::string Id = "-";
    std::string Name = "-";
    int Count = -1;
    float Speed = -1;
    bool On = false;
    Vec3 Pos{9, 9, 9};
    ShopUnlockType Unlock = ShopUnlockType::Progression;
    std::vector<int> Ints{42};
    std::vector<std::string> Tags{"old"};
    std::string Art = "-";
    std::string Nick = "-";
};
}  // namespace

template <>
struct TinyTable<Row> {
    static std::vector<TinyField<Row>> Columns() {
        using F = TinyField<Row>;
        // Art is declared with a type the reader cannot fill: a non-empty cell gives the warning
        // "Unsupported type: Sprite" and the field keeps its default. The spaces in " Nick " and "
        // Nickname " are trimmed before matching, so either plain header finds the field.
        return {
            F::Text("Id", &Row::Id),        F::Text("Name", &Row::Name),
            F::Int("Count", &Row::Count),   F::Float("Speed", &Row::Speed),
            F::Bool("On", &Row::On),        F::Vector("Pos", &Row::Pos),
            F::Enum("Unlock", &Row::Unlock, ShopUnlockTypeEnum()),
            F::IntList("Ints", &Row::Ints), F::TextList("Tags", &Row::Tags),
            F::Other("Art", "Sprite"),      F::Text(" Nick ", &Row::Nick).Alt(" Nickname "),
        };
    }
};

namespace {
std::vector<std::string> Warnings() { return TakeLogs(LogLevel::Warning); }

// The check runs after the record count is confirmed, so it may index rows up to that count. The
// warnings are the complete list expected, in order; an empty list means the load must be silent.
struct LoadCase {
    const char* name;
    std::string content;
    char separator;
    size_t records;
    std::function<void(const std::vector<Row>&)> check;
    std::vector<std::string> warnings;
};

// GoogleTest finds this by argument lookup and prints the case name on failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class TinyReaderLoad : public ::testing::TestWithParam<LoadCase> {
protected:
    void SetUp() override {
        CaptureLogs();
    }
};

// Compared letter by letter with the logged text, so the spelling here has to match the reader's
// message.
const std::string kWarnRange = "Songthing wrong, value out of attribute range";

// Cells are matched to columns by position after empty header cells are dropped. "Id,,Name" is
// therefore two columns: in "b1,x,Red" the x lands in Name and Red is one cell too many, hence one
// warning. Quotes are ordinary characters, so "a,b",c splits into three cells. One final line feed
// adds no record, but a blank line before it does, with an empty Id and the other fields at their
// defaults.
const LoadCase kLoadCases[] = {
    {"FinalLineFeedMakesNoRecord", "Id,Name\nb1,Red\n", ',', 1,
     [](auto& r) { EXPECT_EQ(r[0].Id, "b1"); EXPECT_EQ(r[0].Name, "Red"); }, {}},
    {"NoFinalLineFeed", "Id,Name\nb1,Red", ',', 1,
     [](auto& r) { EXPECT_EQ(r[0].Id, "b1"); EXPECT_EQ(r[0].Name, "Red"); }, {}},
    {"BlankLastLineIsARecord", "Id,Name\nb1,Red\n\n", ',', 2,
     [](auto& r) { EXPECT_EQ(r[1].Id, ""); EXPECT_EQ(r[1].Name, "-"); }, {}},
    {"CrLfReadsLikeLf", "Id,Name\r\nb1,Red\r\nb2,Blue\r\n", ',', 2,
     [](auto& r) { EXPECT_EQ(r[0].Name, "Red"); EXPECT_EQ(r[1].Id, "b2"); EXPECT_EQ(r[1].Name, "Blue"); }, {}},
    {"EmptyHeaderCellTakesNoColumn", "Id,,Name\nb1,x,Red", ',', 1,
     [](auto& r) { EXPECT_EQ(r[0].Id, "b1"); EXPECT_EQ(r[0].Name, "x"); }, {kWarnRange}},
    {"ExtraCellsWarnEach", "Id\nb1,x,y", ',', 1, [](auto& r) { EXPECT_EQ(r[0].Id, "b1"); }, {kWarnRange, kWarnRange}},
    {"ShortRowKeepsDefaults", "Id,Name,Count\nb1", ',', 1,
     [](auto& r) { EXPECT_EQ(r[0].Name, "-"); EXPECT_EQ(r[0].Count, -1); }, {}},
    {"EmptyCellKeepsItsColumn", "Id,Count,Name\nb1,,Red", ',', 1,
     [](auto& r) { EXPECT_EQ(r[0].Count, -1); EXPECT_EQ(r[0].Name, "Red"); }, {}},
    {"BadIntKeepsDefault", "Count\n12a", ',', 1, [](auto& r) { EXPECT_EQ(r[0].Count, -1); }, {"Parse int fail: val 12a"}},
    {"IntBetweenSpaces", "Count\n  7 \n-3", ',', 2, [](auto& r) { EXPECT_EQ(r[0].Count, 7); EXPECT_EQ(r[1].Count, -3); }, {}},
    {"IntOverflowIsBad", "Count\n99999999999", ',', 1, [](auto& r) { EXPECT_EQ(r[0].Count, -1); },
     {"Parse int fail: val 99999999999"}},
    {"Floats", "Speed\n1.5\nabc\nnan", ',', 3,
     [](auto& r) { EXPECT_FLOAT_EQ(r[0].Speed, 1.5f); EXPECT_EQ(r[1].Speed, -1); EXPECT_EQ(r[2].Speed, -1); },
     {"Parse float fail: val abc", "Parse float fail: val nan"}},
    {"Booleans", "On\n1\n0\ntrue", ',', 3,
     [](auto& r) { EXPECT_TRUE(r[0].On); EXPECT_FALSE(r[1].On); EXPECT_FALSE(r[2].On); }, {"Unsupported type: bool"}},
    {"EnumByNameOrNumberOnly", "Unlock\nVideoAds\n1\nvideoads\n7\nFree", ',', 5,
     [](auto& r) {
         // VideoAds and 1 are the same value by name and by number. The wrong case in "videoads"
         // and the unknown number 7 leave the default Progression, without a warning.
         EXPECT_EQ(r[0].Unlock, ShopUnlockType::VideoAds);
         EXPECT_EQ(r[1].Unlock, ShopUnlockType::VideoAds);
         EXPECT_EQ(r[2].Unlock, ShopUnlockType::Progression);
         EXPECT_EQ(r[3].Unlock, ShopUnlockType::Progression);
         EXPECT_EQ(r[4].Unlock, ShopUnlockType::Free);
     },
     {}},
    {"VectorNeverFillsFromCommaTable", "Pos\n1,2,3", ',', 1, [](auto& r) { EXPECT_EQ(r[0].Pos, Vec3(9, 9, 9)); },
     {kWarnRange, kWarnRange}},
    {"VectorFromOtherSeparator", "Pos;Id\n1,x,3;a\n1,2;b", ';', 2,
     [](auto& r) { EXPECT_EQ(r[0].Pos, Vec3(1, 0, 3)); EXPECT_EQ(r[1].Pos, Vec3(9, 9, 9)); }, {}},
    {"ListsReplaceAndSkip", "Ints;Tags\n1,x, 3;a,,b ", ';', 1,
     [](auto& r) {
         // The list replaces the default 42 instead of adding to it. Of "1,x, 3" the unreadable x
         // is skipped and the space before 3 is ignored.
         EXPECT_EQ(r[0].Ints, (std::vector<int>{1, 3}));
         EXPECT_EQ(r[0].Tags, (std::vector<std::string>{"a", "b"}));
     },
     {}},
    {"QuotesDoNotProtectSeparators", "Id,Name\n\"a,b\",c", ',', 1,
     [](auto& r) { EXPECT_EQ(r[0].Id, "\"a"); EXPECT_EQ(r[0].Name, "b\""); }, {kWarnRange}},
    {"AlternativeNameAndTrimmedFieldName", "Nick\nx\n", ',', 1, [](auto& r) { EXPECT_EQ(r[0].Nick, "x"); }, {}},
    {"AlternativeColumnName", "Nickname\nzz", ',', 1, [](auto& r) { EXPECT_EQ(r[0].Nick, "zz"); }, {}},
    {"UnsupportedFieldWarnsOnlyWhenFilled", "Art,Id\nsprite,a\n,b", ',', 2,
     [](auto& r) { EXPECT_EQ(r[0].Art, "-"); EXPECT_EQ(r[1].Id, "b"); }, {"Unsupported type: Sprite"}},
    {"UnknownColumnIsIgnoredSilently", "Whatever,Id\n5,a", ',', 1, [](auto& r) { EXPECT_EQ(r[0].Id, "a"); }, {}},
    {"HeaderOnly", "Id,Name\n", ',', 0, [](auto&) {}, {}},
};

TEST_P(TinyReaderLoad, Reads) {
    const LoadCase& c = GetParam();
    auto rows = TinyReader::Load<Row>(c.content, c.separator);
    // A header without rows still gives a value, an empty list; only empty content gives none.
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), c.records);
    c.check(*rows);
    EXPECT_EQ(Warnings(), c.warnings);
}

// The names become parts of test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TinyReaderLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TinyReader, EmptyContentGivesNothing) { EXPECT_FALSE(TinyReader::Load<Row>("", ',').has_value()); }

TEST(TinyReader, HeaderNamesTheColumnsAsLoadReadsThem) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(TinyReader::Header(" Id ,, Name\r\nb1,x,Red\n", ','), (Names{"Id", "Name"}));
    EXPECT_EQ(TinyReader::Header("Id;Name", ';'), (Names{"Id", "Name"}));
    EXPECT_EQ(TinyReader::Header("Id,Name,", ','), (Names{"Id", "Name"}));
    EXPECT_EQ(TinyReader::Header("", ','), Names{});
    EXPECT_EQ(TinyReader::Header("\nId,Name\n", ','), Names{}) << "only the first line is the header";
}

TEST(TinyReader, RowLogsNameTheCells) {
    CaptureLogs();
    TinyReader::Load<Row>("Id,Name\nb1,Red", ',');
    EXPECT_EQ(TakeLogs(LogLevel::Info), (std::vector<std::string>{"line[0]: ", "line[1]: Id: b1 - Name: Red - "}));
}

TEST(TinyReader, HorizontalData) {
    std::vector<std::pair<std::string, std::string>> pairs;
    // The first separator ends the key; later ones vanish and the pieces are joined, so " b = 2=3
    // " gives b and 23. A blank line in the middle yields an empty pair.
    for (const auto& p : TinyReader::GetHorizontalData("a=1\n b = 2=3 \nplain\n\nlast=x=", '=')) pairs.push_back(p);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "1"}, {"b", "23"}, {"plain", ""}, {"", ""}, {"last", "x"}};
    EXPECT_EQ(pairs, expected);

    pairs.clear();
    // The line feed at the end adds no empty pair.
    for (const auto& p : TinyReader::GetHorizontalData("k=v\n", '=')) pairs.push_back(p);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{{"k", "v"}}));
}

TEST(TinyReader, ValueUtilities) {
    EXPECT_EQ(TinyReader::GetVector3("1,2,3"), Vec3(1, 2, 3));
    // An unreadable part counts as 0, while a wrong number of parts gives the zero vector. In a
    // table the row's default would stay instead, as the case "1,2" shows with (9, 9, 9).
    EXPECT_EQ(TinyReader::GetVector3("1,x,3"), Vec3(1, 0, 3));
    EXPECT_EQ(TinyReader::GetVector3("1,2"), Vec3());

    EXPECT_EQ(std::get<std::string>(*TinyReader::GetValue(TinyKind::Text, "")), "");
    // Empty text asked for as Int comes back holding a bool, so std::get<int> would throw here.
    // Unreadable text such as "x" does hold an int, 0.
    EXPECT_EQ(std::get<bool>(*TinyReader::GetValue(TinyKind::Int, "")), false);
    EXPECT_EQ(std::get<int>(*TinyReader::GetValue(TinyKind::Int, "x")), 0);
    // An enum is returned as its plain int, found through the name table passed in.
    EXPECT_EQ(std::get<int>(*TinyReader::GetValue(TinyKind::Enum, "Progression", &ShopUnlockTypeEnum())), 2);
    EXPECT_FALSE(TinyReader::GetValue(TinyKind::Enum, "Nope", &ShopUnlockTypeEnum()).has_value());
    EXPECT_FALSE(TinyReader::GetValue(TinyKind::Other, "x").has_value());
}
}  // namespace
