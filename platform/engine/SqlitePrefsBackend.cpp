/*
 * Loads the saved preferences from an SQLite file and writes changes back in transactions. Open
 * runs Connect, which checks the file, reads its rows into loaded_ and leaves two prepared
 * statements ready; if that fails, the file is moved aside and Connect runs once more on a fresh
 * one. LoadAll hands the rows over, and from then on Apply is the only writer, reusing the two
 * statements. Close undoes Connect at whatever point it stopped.
 */
#include "platform/engine/SqlitePrefsBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/engine/Debug.h"

namespace {
// How long a statement waits for another connection's lock before it fails with a busy error.
constexpr int kBusyTimeoutMs = 200;

// db is null when SQLite could not even allocate the connection; then only the general text for
// the code is left.
std::string ErrorOf(sqlite3* db, int rc) {
    if (db) return fmt::format("{} ({})", sqlite3_errmsg(db), sqlite3_errstr(rc));
    return sqlite3_errstr(rc);
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The kernel checks the target and renames in one step, so a file created in between cannot be
    // overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL and ENOSYS mean the flag or the call is not supported here. Other errors, EEXIST
    // above all, go back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing target too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
}

// 15 characters and the terminator, well within buf. The stamp counts whole seconds, so two calls
// within one second give the same text.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Does not follow symbolic links, so a dangling link still counts as an existing name. A path that
// cannot be queried counts as absent.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}
}  // namespace

std::filesystem::path MoveBrokenFileAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".broken-" + UtcStamp();
    // The first try uses the plain stamped name, the next ones add "-2", "-3" up to "-999". After
    // that the result is empty.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // The companions must not land on someone else's files either.
        if (Exists(aside.string() + "-wal") || Exists(aside.string() + "-shm") || Exists(aside.string() + "-journal"))
            continue;
        if (!RenameNoReplace(file, aside)) {
            if (errno == EEXIST) continue;
            return {};
        }
        // A stale WAL or journal left beside a fresh database would be replayed into it, so they move along.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::filesystem::path companion = file.string() + suffix;
            if (Exists(companion)) RenameNoReplace(companion, aside.string() + suffix);
        }
        return aside;
    }
    return {};
}

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const std::filesystem::path& file) {
    std::unique_ptr<SqlitePrefsBackend> store(new SqlitePrefsBackend());
    store->file_ = file;
    std::string why = store->Connect();
    if (why.empty()) return store;
    // Drops the connection before the rename, so the old file is not still open here under its new
    // name.
    store->Close();

    // Without a file there is nothing to move aside: creating it failed, and a second try would
    // fail the same way.
    if (!Exists(file)) {
        Debug::LogError(fmt::format("Cannot create the preference store {}: {}", file.string(), why));
        return nullptr;
    }
    std::filesystem::path aside = MoveBrokenFileAside(file);
    if (aside.empty()) {
        Debug::LogError(fmt::format("The preference store {} is unusable ({}) and could not be moved aside: {}",
                                    file.string(), why, std::strerror(errno)));
        return nullptr;
    }
    Debug::LogError(fmt::format("The preference store {} was unusable ({}); moved it to {} and started a new store",
                                file.string(), why, aside.string()));
    // The old name is free now, so this creates a new, empty store.
    why = store->Connect();
    if (why.empty()) return store;
    store->Close();
    Debug::LogError(fmt::format("Cannot create the preference store {}: {}", file.string(), why));
    return nullptr;
}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

// Also fits a half-finished Connect: finalizing a null statement does nothing, and the reset
// pointers let the destructor call this again. Statements go first, because sqlite3_close_v2 keeps
// a connection alive until its last statement is finalized.
void SqlitePrefsBackend::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    loaded_.clear();
}

std::string SqlitePrefsBackend::Connect() {
    // NOMUTEX leaves out the connection's own lock, so two threads must not use this object at the
    // same time.
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // A failed open usually still yields a handle. It stays in db_ for the error text, and Close
    // frees it.
    if (rc != SQLITE_OK) return ErrorOf(db_, rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Reads one text cell of a single-row statement.
    auto scalar = [&](const char* sql, std::string& out) -> int {
        sqlite3_stmt* st = nullptr;
        int r = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (r == SQLITE_OK) {
            r = sqlite3_step(st);
            if (r == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                out = t ? reinterpret_cast<const char*>(t) : "";
                // Only a row turns into SQLITE_OK. A statement without rows leaves SQLITE_DONE,
                // which the callers treat as a failure.
                r = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        return r;
    };

    // Everything that could write (the WAL switch, creating the table) waits until the file has
    // proved to be a healthy store of ours, so a broken file is moved aside exactly as it was.
    std::string check;
    // Opening does not read the file yet, so one that is not a database is first noticed here. A
    // healthy file gives the single row "ok"; otherwise the first row describes a problem.
    if ((rc = scalar("PRAGMA quick_check", check)) != SQLITE_OK) return ErrorOf(db_, rc);
    if (check != "ok") return "integrity check failed";
    std::string tables;
    if ((rc = scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables)) != SQLITE_OK)
        return ErrorOf(db_, rc);
    loaded_.clear();
    // "0" is a new or empty database, which simply has no preferences yet.
    if (tables != "0") {
        if (std::string why = LoadRows(); !why.empty()) return why;
    }

    std::string mode;
    if ((rc = scalar("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return ErrorOf(db_, rc);
    if (mode != "wal") return "cannot switch to the WAL journal";
    // NORMAL in WAL mode survives a killed process; only a power cut can lose the last commits.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return ErrorOf(db_, rc);
    // The value column has no declared type, so SQLite converts nothing on the way in: 1, 1.0 and
    // "1" come back as integer, float and text, which LoadRows relies on.
    rc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(db_, rc);

    rc = sqlite3_prepare_v3(db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(db_, rc);
    rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(db_, rc);
    return {};
}

std::string SqlitePrefsBackend::LoadRows() {
    int rc;
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(db_, rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(select, 0);
        if (!k) continue;
        // The length comes from SQLite, not from a terminator, so a key with a zero byte inside
        // stays whole.
        std::string key(reinterpret_cast<const char*>(k), sqlite3_column_bytes(select, 0));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(select, 1);
                // Integers are 64 bits wide in the file. 2147483648 would not fit an int, so the
                // row is skipped instead of cut down to a wrong value.
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    Debug::LogWarning(fmt::format("Preference {} holds an integer out of range; ignored", key));
                    continue;
                }
                loaded_[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_FLOAT:
                loaded_[key] = static_cast<float>(sqlite3_column_double(select, 1));
                break;
            case SQLITE_TEXT: {
                const unsigned char* t = sqlite3_column_text(select, 1);
                loaded_[key] = std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(select, 1));
                break;
            }
            // NULL and blobs end up here.
            default:
                Debug::LogWarning(fmt::format("Preference {} holds a value of an unknown kind; ignored", key));
                break;
        }
    }
    sqlite3_finalize(select);
    // The loop stops on anything but a row; only SQLITE_DONE means the whole table was read.
    if (rc != SQLITE_DONE) return ErrorOf(db_, rc);
    return {};
}

// Moves the rows out instead of copying them, so they can be taken once per Open. Apply does not
// add to them.
std::map<std::string, PrefValue> SqlitePrefsBackend::LoadAll() { return std::move(loaded_); }

// All changes land in one transaction, the optional clearing included, so the file holds either
// the old state or the complete new one.
bool SqlitePrefsBackend::Apply(bool clearFirst, const std::vector<PrefChange>& changes) {
    if (!db_) return false;
    // IMMEDIATE takes the write lock now, so another writer is met here and not halfway through
    // the changes.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    auto fail = [&](int code) {
        // Logged before the rollback, which would replace the connection's error message.
        Debug::LogError(fmt::format("Saving preferences to {} failed: {}", file_.string(), ErrorOf(db_, code)));
        // Autocommit is off only inside a transaction. After a failed BEGIN, or an error on which
        // SQLite rolled back by itself, there is nothing to undo.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    if (clearFirst && (rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);

    for (const PrefChange& c : changes) {
        // A change without a value removes its key.
        sqlite3_stmt* st = c.value ? upsert_ : remove_;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        // SQLITE_STATIC makes SQLite read the caller's bytes without copying; changes outlives the
        // step below, so they stay valid.
        sqlite3_bind_text(st, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        if (c.value) {
            if (auto* i = std::get_if<int>(&*c.value)) sqlite3_bind_int64(st, 2, *i);
            else if (auto* f = std::get_if<float>(&*c.value)) sqlite3_bind_double(st, 2, *f);
            else {
                const std::string& s = std::get<std::string>(*c.value);
                sqlite3_bind_text(st, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        rc = sqlite3_step(st);
        // Ends the statement so that it is not still active at COMMIT; rc keeps the result of the
        // step.
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) return fail(rc);
    }
    // A COMMIT that fails as busy leaves the transaction open, and fail then rolls it back.
    if ((rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    return true;
}
