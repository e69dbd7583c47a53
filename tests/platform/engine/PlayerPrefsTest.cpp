/*
 * Exercises stored preferences through their static API, in memory and in SQLite files: typed
 * reads, what a Save makes durable, and what happens when the store is damaged, refuses writes or
 * cannot be read. The active backend is shared by the whole process, so the fixture returns to
 * memory before and after each test. Durability is checked by switching away from a file and
 * opening it again, so that values have to come from disk. Failures come from injected faults,
 * hand-made bad files, a second SQLite connection or a killed child process, and are judged by the
 * files left behind and the captured log.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/engine/Debug.h"
#include "platform/engine/MemoryPrefsBackend.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/desktop/SqlitePrefsBackend.h"
#include "FaultVfs.h"
#include "support/TempDir.h"

namespace {
// Binary mode leaves the bytes untouched, so results can be compared byte for byte. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the old content entirely. The stream closes on return, so the next reader sees all the
// bytes.
void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Finds stores that were moved aside, in no particular order. SQLite's side files are left out so
// that one moved store counts once: prefs.db.broken-1 would be listed, prefs.db.broken-1-wal would
// not.
std::vector<std::filesystem::path> BrokenFiles(const std::filesystem::path& dir, const std::string& stem) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // With position 0, rfind can match only at the start of the name, which makes this a
        // prefix test.
        if (name.rfind(stem + ".broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

// A failed ASSERT leaves only this function: the test is marked as failed, but the caller carries
// on with its next statement.
void Exec(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        Debug::ClearCaptured();
    }
    // Runs even after a failed ASSERT, and before dir is destroyed, so the next test does not
    // inherit a backend on this test's file.
    void TearDown() override { PlayerPrefs::UseMemory(); }

    // Drops the in-memory copy and reads the file again.
    void Reopen() {
        PlayerPrefs::UseBackend(std::make_unique<MemoryPrefsBackend>());
        ASSERT_TRUE(PlayerPrefs::UseSqlite(file));
    }

    // Must stay declared before file, whose initialiser uses it: members are initialised in the
    // order of declaration.
    TempDir dir;
    std::filesystem::path file = dir / "prefs.db";
};

// Both backends behave the same through the static API.
class PlayerPrefsBothBackends : public PlayerPrefsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PlayerPrefsTest::SetUp();
        // True puts SQLite in place of the memory backend that the base class has just set; false
        // keeps that one.
        if (GetParam()) {
            ASSERT_TRUE(PlayerPrefs::UseSqlite(file));
        }
    }
};
}  // namespace

TEST_P(PlayerPrefsBothBackends, TypedValuesDefaultsAndDeletes) {
    PlayerPrefs::SetInt("count", 42);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("name", "Ace");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ace");
    // A key read as another type, or a missing key, gives the caller's default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("count", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    // Setting another type replaces the value.
    PlayerPrefs::SetString("count", "many");
    EXPECT_EQ(PlayerPrefs::GetInt("count", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("count"), "many");

    // Both DeleteKey and DeleteAll must show in reads at once, before the Save that follows them.
    PlayerPrefs::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

// The lambda names the two runs, so a failure shows Memory or Sqlite instead of a parameter index.
INSTANTIATE_TEST_SUITE_P(Backends, PlayerPrefsBothBackends, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST_F(PlayerPrefsTest, SqliteKeepsExactlyWhatWasSaved) {
    ASSERT_TRUE(PlayerPrefs::UseSqlite(file));
    // Pasted into a statement as it is, this key would end the SQL string early. It comes back
    // intact only if it is handled as data.
    const std::string awkwardKey = "x'); DROP TABLE prefs; --";
    // The explicit length keeps the NUL inside the string: a, NUL, b, two quotes and two bytes for
    // the accented letter make 7. Without it the string would end after the a.
    const std::string binaryValue("a\0b\"'\xC3\xA9", 7);
    PlayerPrefs::SetString(awkwardKey, binaryValue);
    PlayerPrefs::SetFloat("third", 1.f / 3.f);
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetValue("bytes", PrefBlob{0, 1, 0xFF});
    // An empty blob has to come back as a stored value, not as a missing key.
    PlayerPrefs::SetValue("no bytes", PrefBlob{});
    PlayerPrefs::SetValue("wide", std::int64_t{-1} << 40);
    PlayerPrefs::SetInt("gone", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // This delete and the new value after it are left pending, so the file should still hold
    // "gone" and lack "unsaved".
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetInt("unsaved", 5);

    // A second reader sees the last Save only.
    auto other = SqlitePrefsBackend::Open(file);
    ASSERT_TRUE(other);
    auto stored = other->LoadAll();
    EXPECT_TRUE(stored.count("gone"));
    EXPECT_FALSE(stored.count("unsaved"));
    other.reset();

    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString(awkwardKey), binaryValue);
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.f / 3.f);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    ASSERT_TRUE(PlayerPrefs::GetValue("bytes"));
    EXPECT_EQ(*PlayerPrefs::GetValue("bytes"), PrefValue(PrefBlob{0, 1, 0xFF}));
    ASSERT_TRUE(PlayerPrefs::GetValue("no bytes"));
    EXPECT_EQ(*PlayerPrefs::GetValue("no bytes"), PrefValue(PrefBlob{}));
    ASSERT_TRUE(PlayerPrefs::GetValue("wide"));
    EXPECT_EQ(*PlayerPrefs::GetValue("wide"), PrefValue(std::int64_t{-1} << 40));
    // The value is -2^40, which does not fit an int. The caller's default comes back instead of a
    // cut-off number, whose low 32 bits would be 0.
    EXPECT_EQ(PlayerPrefs::GetInt("wide", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

    // DeleteAll followed by new writes in the same Save keeps only the new writes.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    // A size of 1 shows that the earlier keys are gone from the file too, not only from memory.
    ASSERT_EQ(PlayerPrefs::Entries().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PlayerPrefsTest, RefusedSaveStaysPendingForTheNextOne) {
    // Keeps nothing from a batch it refuses, so the number of stored entries later shows whether
    // the refused change was handed over again.
    struct Flaky : PlayerPrefsBackend {
        bool refuse = true;
        std::map<std::string, PrefValue> stored;
        std::map<std::string, PrefValue> LoadAll() override { return {}; }
        bool Apply(bool, const std::vector<PrefChange>& changes) override {
            if (refuse) return false;
            // The value is dereferenced unchecked, which relies on this test setting keys and
            // deleting none.
            for (auto& c : changes) stored[c.key] = *c.value;
            return true;
        }
    };
    auto owned = std::make_unique<Flaky>();
    // Ownership moves to PlayerPrefs on the next line. This pointer stays usable only until
    // another backend is set, here in TearDown.
    Flaky* flaky = owned.get();
    PlayerPrefs::UseBackend(std::move(owned));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    flaky->refuse = false;
    PlayerPrefs::SetInt("b", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    // Both "a", refused the first time, and "b" arrive with the second Save.
    EXPECT_EQ(flaky->stored.size(), 2u);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(PlayerPrefsTest, UnusableStoreIsMovedAsideKeptAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        bool sameBytesAfter;  // whether the moved file must equal what was there
    };
    const Case cases[] = {
        {"not a database", [](auto& p) { WriteAll(p, std::string(3000, 'z') + "\nthis is not a database\n"); }, true},
        {"foreign table",
         [](auto& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // A valid database whose prefs table has other columns: SQLite opens it, but it
             // cannot serve as a preference store.
             Exec(db, "CREATE TABLE prefs (a INTEGER, b INTEGER); INSERT INTO prefs VALUES (1, 2);");
             sqlite3_close(db);
         },
         true},
        {"corrupt page",
         [](auto& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // The page size only takes effect if it is set before the first table is created, and
             // the byte offsets used below depend on it.
             Exec(db, "PRAGMA page_size=1024; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);");
             // 200 values of 100 bytes need at least 20 pages of 1024 bytes, so the file is longer
             // than the range overwritten below.
             for (int i = 0; i < 200; ++i) {
                 std::string sql = "INSERT INTO prefs VALUES ('k" + std::to_string(i) + "', '" + std::string(100, 'v') + "')";
                 Exec(db, sql.c_str());
             }
             sqlite3_close(db);
             std::string bytes = ReadAll(p);
             // Overwrites bytes 1032 to 6143, which is page 2 after its first 8 bytes and pages 3
             // to 6 in full. Page 1 with the SQLite header and the schema stays whole, so the file
             // still looks like a database and the damage lies in the pages behind it.
             for (size_t i = 1024 + 8; i < 6 * 1024; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteAll(p, bytes);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const auto path = here / "prefs.db";
        c.make(path);
        const std::string before = ReadAll(path);
        Debug::ClearCaptured();

        // Success is expected although the old file was unusable, because a fresh store takes its
        // place.
        EXPECT_TRUE(PlayerPrefs::UseSqlite(path));
        auto broken = BrokenFiles(here.path(), "prefs.db");
        ASSERT_EQ(broken.size(), 1u);
        if (c.sameBytesAfter) {
            // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full.
            EXPECT_TRUE(ReadAll(broken[0]) == before) << "the moved file was changed";
        }
        bool logged = false;
        for (const LogLine& line : Debug::Captured())
            logged |= line.level == LogLevel::Error && line.text.find(broken[0].string()) != std::string::npos;
        EXPECT_TRUE(logged) << "no error line names " << broken[0];

        // The fresh store works and survives a reopen.
        EXPECT_TRUE(PlayerPrefs::Entries().empty());
        PlayerPrefs::SetString("after", "ok");
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::UseMemory();
        ASSERT_TRUE(PlayerPrefs::UseSqlite(path));
        EXPECT_EQ(PlayerPrefs::GetString("after"), "ok");
        PlayerPrefs::UseMemory();
        // Still one: reopening the fresh store must not move that aside as well.
        EXPECT_EQ(BrokenFiles(here.path(), "prefs.db").size(), 1u);
    }
}

TEST_F(PlayerPrefsTest, MovingAsideNeverReplacesAnEarlierBrokenFile) {
    // The same name is moved aside twice in quick succession, so a target name built from the
    // store's name alone would collide.
    WriteAll(file, "first");
    const auto a = MoveBrokenFileAside(file);
    WriteAll(file, "second");
    const auto b = MoveBrokenFileAside(file);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(ReadAll(a), "first");
    EXPECT_EQ(ReadAll(b), "second");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PlayerPrefsTest, StoreSurvivesAProcessKilledMidBurst) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    // The child opens the store only after the fork, since a SQLite connection must not be carried
    // across one. The parent is on the memory backend at this point.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipefd[0]);
        Debug::SetEnabled(false);
        // The child leaves through _exit alone, so it never returns into the test runner or runs
        // the parent's cleanup. The codes tell the failing step: 3 open, 4 Save, 5 pipe.
        if (!PlayerPrefs::UseSqlite(file)) _exit(3);
        for (int i = 1;; ++i) {
            // Three values that belong together: a reader must never see them from different Saves.
            PlayerPrefs::SetInt("counter", i);
            PlayerPrefs::SetString("twice", std::to_string(2 * i));
            // The letter follows the counter: i = 27 gives 27 % 26 = 1, so 1500 times 'b'.
            PlayerPrefs::SetString("blob", std::string(1500, static_cast<char>('a' + i % 26)));
            if (!PlayerPrefs::Save()) _exit(4);
            // Sent only after Save has returned true, so each byte in the pipe stands for one
            // finished Save.
            if (write(pipefd[1], "x", 1) != 1) _exit(5);
        }
    }
    // With the parent's copy of the write end closed, read returns 0 once the child is gone;
    // otherwise it would block forever.
    close(pipefd[1]);
    // Let a good number of Saves land, then kill without warning while the child keeps writing.
    int saves = 0;
    char buf[16];
    while (saves < 200) {
        // One read may take up to 16 bytes, so the count can end anywhere from 200 to 215.
        const ssize_t n = read(pipefd[0], buf, sizeof buf);
        if (n <= 0) break;
        saves += static_cast<int>(n);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipefd[0]);
    ASSERT_GE(saves, 200) << "the writer stopped early";
    // Ended by the signal and not by its own _exit, so the child was still in its loop when it was
    // killed.
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(PlayerPrefs::UseSqlite(file));
    // A Save cut off halfway must be recovered from, not taken for a damaged store.
    EXPECT_TRUE(BrokenFiles(dir.path(), "prefs.db").empty());
    const int counter = PlayerPrefs::GetInt("counter");
    // The child may have finished more Saves than the parent has counted, so the count is only a
    // lower bound.
    EXPECT_GE(counter, saves);
    // All three values must stem from one Save: a counter of 230 needs "460" here and 1500 times
    // 'w' below, as 230 % 26 is 22.
    EXPECT_EQ(PlayerPrefs::GetString("twice"), std::to_string(2 * counter));
    EXPECT_EQ(PlayerPrefs::GetString("blob"), std::string(1500, static_cast<char>('a' + counter % 26)));
}

namespace {
// A store the player has played with: a profile and a counter, closed cleanly.
void MakePlayedStore(const std::filesystem::path& file) {
    // Starts and ends on the memory backend, so that PlayerPrefs is not using the new file when a
    // test brings in its fault.
    PlayerPrefs::UseMemory();
    ASSERT_TRUE(PlayerPrefs::UseSqlite(file));
    PlayerPrefs::SetString("USER_DATA_PREF", R"({"GameSelected":"cat_2"})");
    PlayerPrefs::SetInt("USER_PLAYED_COUNT", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::UseMemory();
}

// Counts matching lines of any level since the log was last cleared.
int RefusalLines() {
    int n = 0;
    for (const LogLine& line : Debug::Captured()) n += line.text.find("Cannot save preferences") != std::string::npos;
    return n;
}
}  // namespace

TEST_F(PlayerPrefsTest, AStoreThatRefusesWritingIsReadKeptAndSavedOnceItCan) {
    struct Case {
        const char* name;
        FaultVfs::Fault fault;
        bool atOpen;  // the fault is there at launch, else the disk fills during play
    };
    const Case cases[] = {
        {"full disk at launch", FaultVfs::Fault::DiskFull, true},
        {"read-only folder at launch", FaultVfs::Fault::ReadOnlyFolder, true},
        {"disk fills during play", FaultVfs::Fault::DiskFull, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const auto path = here / "prefs.db";
        MakePlayedStore(path);
        Debug::ClearCaptured();
        {
            FaultVfs vfs;
            if (c.atOpen) vfs.Set(c.fault);
            // With the fault there from the start, the open reports false, yet the reads below
            // must still find the stored values.
            EXPECT_EQ(PlayerPrefs::UseSqlite(path), !c.atOpen);
            // Brings in the fault for the case that opened normally; for the other two it changes
            // nothing.
            vfs.Set(c.fault);
            // The player keeps their profile.
            EXPECT_EQ(PlayerPrefs::GetString("USER_DATA_PREF"), R"({"GameSelected":"cat_2"})");
            EXPECT_EQ(PlayerPrefs::GetInt("USER_PLAYED_COUNT"), 7);

            PlayerPrefs::SetInt("USER_PLAYED_COUNT", 8);
            EXPECT_FALSE(PlayerPrefs::Save());
            EXPECT_TRUE(PlayerPrefs::SavingBlocked());
            // Taken after the first refusal as the baseline. Opening may have logged a line too,
            // hence at least 1 and not exactly 1.
            const int logged = RefusalLines();
            EXPECT_GE(logged, 1);
            for (int i = 0; i < 3; ++i) {
                PlayerPrefs::SetInt("later", i);
                EXPECT_FALSE(PlayerPrefs::Save());
            }
            EXPECT_EQ(RefusalLines(), logged) << "a refusal of the same kind was logged again";
            EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());

            // Room again: the next save writes everything that waited.
            vfs.Set(FaultVfs::Fault::None);
            EXPECT_TRUE(PlayerPrefs::Save());
            EXPECT_FALSE(PlayerPrefs::SavingBlocked());
            // Leaves the file before vfs goes out of scope, as the backend was opened while it was
            // in place.
            PlayerPrefs::UseMemory();
        }
        EXPECT_TRUE(BrokenFiles(here.path(), "prefs.db").empty()) << "a healthy store was moved aside";
        ASSERT_TRUE(PlayerPrefs::UseSqlite(path));
        EXPECT_EQ(PlayerPrefs::GetString("USER_DATA_PREF"), R"({"GameSelected":"cat_2"})");
        EXPECT_EQ(PlayerPrefs::GetInt("USER_PLAYED_COUNT"), 8);
        // The last of the three refused writes, 0, 1 and 2, is the one that counts.
        EXPECT_EQ(PlayerPrefs::GetInt("later"), 2);
        PlayerPrefs::UseMemory();
    }
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeReadIsNeverWrittenOverDuringTheRun) {
    struct Case {
        const char* name;
        bool locked;  // else the disk cannot be read
    };
    for (const Case& c : {Case{"unreadable disk", false}, Case{"held by another program", true}}) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const auto path = here / "prefs.db";
        MakePlayedStore(path);
        sqlite3* locker = nullptr;
        if (c.locked) {
            ASSERT_EQ(sqlite3_open(path.c_str(), &locker), SQLITE_OK);
            // In WAL mode readers could still get in during an exclusive transaction, so the
            // journal mode is changed first. The UPDATE matches no row and leaves the data alone.
            Exec(locker, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 'half' WHERE 0;");
        }
        // Read after the locker's setup, because changing the journal mode can rewrite the file
        // header.
        const std::string before = ReadAll(path);
        Debug::ClearCaptured();
        {
            FaultVfs vfs;
            if (!c.locked) vfs.Set(FaultVfs::Fault::Unreadable);
            EXPECT_FALSE(PlayerPrefs::UseSqlite(path));
            EXPECT_TRUE(PlayerPrefs::SavingBlocked());
            // What the game makes of it (a new profile) must not replace what it could not see.
            PlayerPrefs::SetString("USER_DATA_PREF", "{}");
            EXPECT_FALSE(PlayerPrefs::Save());
            vfs.Set(FaultVfs::Fault::None);
            if (locker) {
                Exec(locker, "ROLLBACK");
                sqlite3_close(locker);
                locker = nullptr;
            }
            // The cause is gone, but Save still refuses. Stored values were never loaded in this
            // run, so writing now would put "{}" over the profile. A store that was read but
            // refused writing does recover, as the test above shows.
            EXPECT_FALSE(PlayerPrefs::Save());
            PlayerPrefs::UseMemory();
        }
        EXPECT_TRUE(BrokenFiles(here.path(), "prefs.db").empty());
        EXPECT_TRUE(ReadAll(path) == before) << "the store was written";
        bool said = false;
        for (const LogLine& line : Debug::Captured())
            said |= line.level == LogLevel::Error && line.text.find("kept as it is") != std::string::npos;
        EXPECT_TRUE(said);
        ASSERT_TRUE(PlayerPrefs::UseSqlite(path));
        EXPECT_EQ(PlayerPrefs::GetString("USER_DATA_PREF"), R"({"GameSelected":"cat_2"})");
        PlayerPrefs::UseMemory();
    }
}

TEST_F(PlayerPrefsTest, StopStoringDropsWhatIsPendingAndKeepsTheFileAsItIs) {
    ASSERT_TRUE(PlayerPrefs::UseSqlite(file));
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("dropped", 2);
    PlayerPrefs::StopStoring();
    PlayerPrefs::SetInt("after", 3);
    // Save reports success although nothing reaches the file; the Reopen below finds neither the
    // pending key nor the later one.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);  // still readable for the rest of the run
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("dropped"));
    EXPECT_FALSE(PlayerPrefs::HasKey("after"));
}
