#pragma once
// The preference database: one SQLite file (WAL journal), table prefs(key, value) where value
// keeps its SQLite type (INTEGER, REAL or TEXT). Keys and values always travel as bound
// parameters.
//
// A file that cannot be used (not a database, corrupt, locked by someone else, unreadable) is
// never repaired or overwritten in place: it is renamed to "<name>.broken-<UTC time>" together with
// its -wal/-shm companions, an error naming the new file is logged and a fresh store is created.
#include <filesystem>
#include <memory>

#include "platform/engine/PlayerPrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefsBackend final : public PlayerPrefsBackend {
public:
    // nullptr when not even a fresh store can be created (the reason is logged).
    static std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& file);
    ~SqlitePrefsBackend() override;

    std::map<std::string, PrefValue> LoadAll() override;
    bool Apply(bool clearFirst, const std::vector<PrefChange>& changes) override;

    const std::filesystem::path& file() const { return file_; }

private:
    SqlitePrefsBackend() = default;
    // Empty text on success, else why the file is unusable.
    std::string Connect();
    std::string LoadRows();
    void Close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, PrefValue> loaded_;
};

// Renames file (and its -wal/-shm companions) to "<file>.broken-<UTC time>", never replacing an
// existing file. Returns the new path, or empty when the rename failed.
std::filesystem::path MoveBrokenFileAside(const std::filesystem::path& file);
