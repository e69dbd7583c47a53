#pragma once
// The preference database: one SQLite file (WAL journal), table prefs(key, value) where value
// keeps its SQLite type (INTEGER, REAL, TEXT or BLOB). Keys and values always travel as bound
// parameters.
//
// Only a file that is not a store of ours (not a database, a foreign prefs table, a failed
// integrity check) is moved aside: renamed to "<name>.broken-<UTC time>" together with its
// -wal/-shm companions, with an error naming the new file, and a fresh store takes its place.
//
// A healthy store that refuses writing (full disk, read-only folder, a lock, I/O errors) is
// never moved. It is read without writing (read-only, else as immutable) so the player keeps
// their values; every Apply then tries to open it for writing again and fails until it can,
// which leaves the batch pending in PlayerPrefs. Each kind of refusal is logged once until a
// save succeeds again. A store that could not be read at all is not written during this run, so
// a profile the game never saw cannot be replaced by a new one.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/PlayerPrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefsBackend final : public PlayerPrefsBackend {
public:
    // Never null: a store that cannot be written yet is returned read-only (see above).
    static std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& file);
    ~SqlitePrefsBackend() override;

    std::map<std::string, PrefValue> LoadAll() override;
    bool Apply(bool clearFirst, const std::vector<PrefChange>& changes) override;
    bool CanWrite() const override { return db_ != nullptr; }

    const std::filesystem::path& file() const { return file_; }

private:
    enum class Access { Write, ReadOnly, Immutable };
    struct Outcome {
        enum Kind { Ok, Broken, Refused } kind = Ok;
        int code = 0;  // SQLite result code of a refusal
        std::string why;
    };

    SqlitePrefsBackend() = default;
    // Opens the file and reads every row into *rows; with Access::Write the connection stays open
    // for Apply, otherwise it is closed again.
    Outcome Connect(Access access, std::map<std::string, PrefValue>* rows);
    Outcome Fail(int rc);
    std::string LoadRows(sqlite3* db, std::map<std::string, PrefValue>& rows, int& rc);
    void ReadWithoutWriting();
    void ReplaceBroken(const Outcome& broken);
    bool Reconnect();
    void NoteRefusal(int kind, const std::string& why);
    void Close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, PrefValue> loaded_;
    bool mayWrite_ = true;          // false: the stored values were never read, so never write over them
    std::set<int> refusalsLogged_;  // kinds of refusal already in the log
};

// Renames file (and its -wal/-shm companions) to "<file>.broken-<UTC time>", never replacing an
// existing file. Returns the new path, or empty when the rename failed.
std::filesystem::path MoveBrokenFileAside(const std::filesystem::path& file);
