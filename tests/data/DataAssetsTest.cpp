// The shipped tables when a file in the asset folder is missing, empty or damaged: the table
// built into the game stands in, with one error line; the game never starts with an empty shop.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "data/DataAssets.h"
#include "data/GameDataConfig.h"
#include "data/ProgressionDataConfig.h"
#include "data/ShippedTables.h"
#include "data/ShopDataConfig.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Json.h"
#include "support/FileText.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// Everything the game reads from the tables, as one text to compare.
std::string Fingerprint(const ShopDataConfig& shop, const ProgressionDataConfig& ladder, const GameDataConfig& game) {
    // The order of appending is fixed, so two loads that agree on these fields give the same text
    // and one string comparison is enough.
    std::string out;
    // A generic lambda, because balls, rackets and opponents are different row types that share
    // these five fields. The newline after a list keeps the end of one list apart from the start
    // of the next.
    auto items = [&](const auto& rows) {
        for (const auto& r : rows)
            out += fmt::format("{}|{}|{}|{}|{};", r.Id, r.Name, static_cast<int>(r.UnlockType), r.Sprite, r.Prefab);
        out += "\n";
    };
    items(shop.BallDatas);
    items(shop.RacketDatas);
    items(shop.OpponentDatas);
    for (const auto& b : shop.BallDatas) out += fmt::format("{};", fmt::join(b.CircleSprites, ","));
    for (const auto& o : shop.OpponentDatas)
        out += fmt::format("{}|{}|{}|{}|{}|{}|{};", o.Stars, o.Ranks, o.SafeBall, o.NumberOfBallsInR3, o.BonusBallSpeedR3,
                           o.Normal, o.Combo4Cross);
    for (const auto& e : ladder.Data.ListProgressUnlockInOrder)
        out += fmt::format("{}|{}|{}|{};", e.Level, e.Type, e.Require, e.UnlockType);
    const GameUserDataConfig& g = game.GameUserData;
    out += fmt::format("{} {} {} {}", g.WinHigherStar, g.LoseHigherStar, g.MyRankBegin, g.ConfigStar5);
    return out;
}

// What one pass over the tables leaves behind. It holds text and flags instead of the configs, so
// it can be kept and compared after the configs are gone.
struct Loaded {
    std::string fingerprint;
    std::vector<LogLine> problems;  // warnings and errors
    bool defaultBall = false, defaultRacket = false;
};

// Loads the shop, the ladder and the game data through one reader. Capture starts before the first
// load, so a complaint from any of the three lands in the same list.
Loaded LoadAll(const DataAssets::FileReader& read) {
    CaptureLogs();
    auto shop = DataAssets::LoadShop(read);
    auto ladder = DataAssets::LoadProgression(read);
    auto game = DataAssets::LoadGameData(read);
    Loaded out{Fingerprint(*shop, *ladder, *game), {}, shop->GetDefaultBall() != nullptr,
               shop->GetDefaultRacket() != nullptr};
    // Info lines are dropped here, so an empty problems list means that nothing was logged as a
    // warning or an error.
    for (LogLine& line : Debug::TakeCaptured())
        if (line.level != LogLevel::Info) out.problems.push_back(std::move(line));
    return out;
}

const char* const kTables[] = {DataAssets::kShopArt, DataAssets::kBalls,       DataAssets::kRackets,
                               DataAssets::kOpponents, DataAssets::kProgression, DataAssets::kGameData};

// Compares the built-in copy with the asset file as whole text, so a difference in a single line
// ending already fails. A name that is not a table gives an empty text.
TEST(ShippedTables, EveryTableIsBuiltInAsShipped) {
    for (const char* table : kTables) {
        SCOPED_TRACE(table);
        auto file = ReadAssetText(table);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(ShippedTables::Get(table), *file) << "the build's copy is stale: configure again";
    }
    EXPECT_EQ(ShippedTables::Get("data/nothing.csv"), "");
}

// Runs eight kinds of damage on six tables, plus the case without a Free item on balls and
// rackets: 6 * 8 + 2 = 50 loads. Each is held against one undamaged load.
TEST(ShippedTables, ADamagedTableGivesWayToTheBuiltInCopyWithOneErrorLine) {
    const Loaded good = LoadAll(DataAssets::AssetFiles());
    // The message calls front() only when the assertion fails, and then the list has at least one
    // line.
    ASSERT_TRUE(good.problems.empty()) << good.problems.front().text;
    ASSERT_TRUE(good.defaultBall && good.defaultRacket);

    // One way to spoil a table. The what text labels the failing case, and why must follow the
    // table's name directly in the error line.
    struct Damage {
        const char* what;
        // The damaged text from the good one and the table's separator.
        std::function<std::optional<std::string>(const std::string& file, char separator)> make;
        const char* why;
    };
    // The first line with its newline: "Id,Name\nb1,x\n" gives the 8 characters "Id,Name\n".
    // Without any newline, npos + 1 wraps to 0 and the result is empty.
    auto header = [](const std::string& f) { return f.substr(0, f.find('\n') + 1); };
    // The binary junk is built with an explicit length of 20, because it contains zero bytes and a
    // plain literal would end at the first one. It holds both separators and newlines, so it can
    // still be split into rows and cells.
    const Damage damages[] = {
        {"missing", [](const std::string&, char) { return std::nullopt; }, "cannot be read"},
        {"empty", [](const std::string&, char) { return std::string(); }, "is empty"},
        {"blank lines", [](const std::string&, char) { return std::string("\r\n\n  \n"); }, "is empty"},
        {"header only", [&](const std::string& f, char) { return header(f); }, "has no rows"},
        {"header and blank rows", [&](const std::string& f, char sep) { return header(f) + sep + sep + "\r\n\n \n"; },
         "has no rows"},
        {"cut in its header", [](const std::string& f, char) { return f.substr(0, 9); }, "lacks the column"},
        {"first line lost", [](const std::string& f, char) { return f.substr(f.find('\n') + 1); }, "lacks the column"},
        {"binary junk", [](const std::string&, char) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff,;\n", 20); },
         "lacks the column"},
    };
    // A ball or racket table without a Free item leaves a new player with no default.
    const Damage noFree{"no Free item",
                        [](const std::string& f, char) {
                            std::string text = f;
                            // Replaces the 5 characters of ",Free" until none is left. The loop
                            // ends because the inserted ",VideoAds" does not contain the searched
                            // text.
                            for (size_t at; (at = text.find(",Free")) != std::string::npos;) text.replace(at, 5, ",VideoAds");
                            return text;
                        },
                        "has no Free item"};
    for (const char* table : kTables) {
        // The art table separates its cells with semicolons, the others with commas. The
        // comparison goes through string_view so that it compares the text, not the pointers.
        const char separator = std::string_view(table) == DataAssets::kShopArt ? ';' : ',';
        std::vector<Damage> cases(std::begin(damages), std::end(damages));
        // Only balls and rackets have a default item to lose, so the other tables do not get this
        // case.
        if (table == std::string_view(DataAssets::kBalls) || table == std::string_view(DataAssets::kRackets)) cases.push_back(noFree);
        for (const Damage& d : cases) {
            SCOPED_TRACE(std::string(table) + ": " + d.what);
            // Damages just the table under test and hands the rest through as they are, so any
            // problem line must stem from that one table.
            const Loaded damaged = LoadAll([&](std::string_view relative) -> std::optional<std::string> {
                auto text = ReadAssetText(relative);
                if (relative != table || !text) return text;
                return d.make(*text, separator);
            });
            // An equal fingerprint shows that the built-in copy replaced the table as a whole,
            // with no rows left over from the damaged text.
            EXPECT_EQ(damaged.fingerprint, good.fingerprint);
            EXPECT_TRUE(damaged.defaultBall && damaged.defaultRacket);
            // Exactly one line: the refusal must not be followed by further complaints about the
            // same table.
            ASSERT_EQ(damaged.problems.size(), 1u) << damaged.problems.back().text;
            const LogLine& line = damaged.problems[0];
            EXPECT_EQ(line.level, LogLevel::Error);
            // rfind with position 0 can match only at the start, so a result of 0 means that the
            // line begins with this text.
            EXPECT_EQ(line.text.rfind(fmt::format("DataAssets: {} {}", table, d.why), 0), 0u) << line.text;
            EXPECT_NE(line.text.find("; using the copy built into the game"), std::string::npos) << line.text;
        }
    }
}

// An edit is judged by the columns it has, not by its likeness to the shipped table.
TEST(ShippedTables, AnEditedTableWithAllItsColumnsIsTaken) {
    // Columns in another order, one ball fewer, one extra column: the file wins over the built-in copy.
    const Loaded edited = LoadAll([](std::string_view relative) -> std::optional<std::string> {
        if (relative == DataAssets::kBalls) return "Note,UnlockType,Id,Name\nnew,Free,ball_fire,Fire!\nx,VideoAds,ball_classic,Classic\n";
        return ReadAssetText(relative);
    });
    EXPECT_TRUE(edited.problems.empty()) << edited.problems.front().text;
    // The rows keep the file's order, and UnlockType prints as a number: 0 for Free, 1 for
    // VideoAds. The sprite and prefab are expected although the edited text has no such columns,
    // so they must come from elsewhere.
    EXPECT_NE(edited.fingerprint.find("ball_fire|Fire!|0|ball_fire|burst_fire;ball_classic|Classic|1|"), std::string::npos)
        << edited.fingerprint.substr(0, 200);
}

#ifdef COURTSIDE_BINARY
// The installed game's folder layout (bin/ beside share/courtside/) with the ball table emptied:
// the shop still has its balls and the new profile selects the default one.
TEST(ShippedTables, TheGameWithAnEmptyBallTableStillSelectsTheDefaultBall) {
    namespace fs = std::filesystem;
    TempDir dir;
    fs::create_directories(dir / "bin");
    const fs::path exe = dir / "bin" / "courtside";
    std::error_code ec;
    // A hard link has no target path that could lead back to the build folder, as a symlink would.
    // It cannot cross file systems, hence the copy when linking fails.
    fs::create_hard_link(COURTSIDE_BINARY, exe, ec);
    if (ec) fs::copy_file(COURTSIDE_BINARY, exe);
    const fs::path built = fs::path(COURTSIDE_BINARY).parent_path() / "assets";
    const fs::path share = dir / "share" / "courtside";
    fs::create_directories(share / "data");
    // The data folder is left out here and made as a real folder. A link to it would make the
    // empty ball table overwrite the one in the build.
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), share / entry.path().filename());
    // The ball table must not be linked: opening the link for writing below would empty the
    // build's own file.
    for (const auto& entry : fs::directory_iterator(built / "data"))
        if (entry.path().filename() != "balls.csv") fs::create_symlink(entry.path(), share / "data" / entry.path().filename());
    // The temporary stream creates the file and closes it at the end of the statement, which
    // leaves zero bytes.
    std::ofstream(share / "data" / "balls.csv");  // empty

    // Launches the game once with a script and returns the lines it printed as JSON. Each call
    // uses the same data folder, so the second launch sees what the first one saved.
    auto run = [&](const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        // The paths stand in single quotes so that the shell keeps a path with spaces in one
        // piece.
        const std::string cmd = "'" + exe.string() + "' --headless --data-dir '" + (dir / "data").string() + "' --script '" +
                                (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() + "' 2> '" +
                                (dir / "err.txt").string() + "'";
        // std::system returns a wait status here, so the exit code counts only after WIFEXITED has
        // confirmed a normal end.
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << Slurp(dir / "err.txt");
        // Output lines that do not parse as JSON are skipped, so the counts below refer to JSON
        // lines only.
        std::vector<Json> lines;
        std::istringstream out(Slurp(dir / "out.txt"));
        for (std::string line; std::getline(out, line);)
            if (auto j = ParseJson(line)) lines.push_back(*j);
        return lines;
    };
    // A first launch to the home screen, saved at quit; then what it stored.
    const auto first = run("wait-active HouseAd/CloseButton 30\ntap HouseAd/CloseButton\nwait-scene GamePlay\nframes 10\nlogs\nquit\n");
    // The script's logs command accounts for the single JSON line, an array with one entry per log
    // line.
    ASSERT_EQ(first.size(), 1u);
    int fallbacks = 0;
    // The comparison adds 1 for a match and 0 otherwise, and an entry without a text counts as 0.
    for (const Json& l : first[0])
        fallbacks += GetString(l, "text") == "DataAssets: data/balls.csv is empty; using the copy built into the game";
    EXPECT_EQ(fallbacks, 1) << first[0].dump();
    const auto stored = run("dump\n");
    ASSERT_EQ(stored.size(), 1u);
    // The stored profile is a JSON text inside a string of the prefs, so it has to be parsed a
    // second time.
    auto profile = ParseJson(GetString(stored[0]["prefs"], "USER_DATA_PREF").value_or(""));
    ASSERT_TRUE(profile) << stored[0]["prefs"].dump();
    EXPECT_EQ(GetString(*profile, "BallSelected"), "ball_classic");
}
#endif
}  // namespace
