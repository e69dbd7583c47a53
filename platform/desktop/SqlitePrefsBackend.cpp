/*
 * Stores preferences in one SQLite table, checking an existing file before changing anything in
 * it. Open connects for writing and collects the stored rows for LoadAll; Apply writes a batch of
 * changes as one transaction. Connect does the checking and sorts failures into two kinds: a
 * broken file is moved aside and replaced, a refused one is left alone and at most read. An open
 * db_ means a store ready for writing, so Apply reconnects when it is null, unless mayWrite_ has
 * been turned off. Refusals are logged once per kind until a save succeeds.
 */
#include "platform/desktop/SqlitePrefsBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/engine/Debug.h"

namespace {
constexpr int kBusyTimeoutMs = 200;

// The detailed text belongs to the connection, so this must run before the connection is closed.
std::string ErrorOf(sqlite3* db, int rc) {
    if (db) return fmt::format("{} ({})", sqlite3_errmsg(db), sqlite3_errstr(rc));
    return sqlite3_errstr(rc);
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Other errors go back to the caller with errno intact; MoveBrokenFileAside looks for EEXIST
    // there.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing target too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
}

// Free of characters that need care in a file name. Two calls in one second give the same stamp,
// which the numbered attempts in MoveBrokenFileAside allow for.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Does not follow links, so a dangling link still counts as a taken name.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

bool HasBytes(const std::filesystem::path& p) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(p, ec);
    return !ec && size > 0;
}

// "file:" address of a path, for opening with URI parameters.
std::string FileUri(const std::filesystem::path& file) {
    std::string out = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        // Everything else is escaped byte by byte, a space as %20 and ? as %3F; left bare, a ? in
        // the path would begin the URI parameters.
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Kinds of refusal, each logged once until a save succeeds again.
enum Refusal { kFull = 1, kNotAllowed, kLocked, kDiskError, kOtherError, kUnread, kStuckBroken };

int RefusalOf(int rc) {
    // The low byte is the primary code. Extended ones add detail above it: 266 & 0xff is 10,
    // SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_FULL: return kFull;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: return kNotAllowed;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return kLocked;
        case SQLITE_IOERR: return kDiskError;
        default: return kOtherError;
    }
}

bool IsLock(int rc) { return RefusalOf(rc) == kLocked; }
}  // namespace

// Returns the new name, or an empty path when the file could not be moved. The connection must be
// closed first, as Connect does whenever it fails.
std::filesystem::path MoveBrokenFileAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".broken-" + UtcStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // The companions must not land on someone else's files either.
        if (Exists(aside.string() + "-wal") || Exists(aside.string() + "-shm") || Exists(aside.string() + "-journal"))
            continue;
        if (!RenameNoReplace(file, aside)) {
            // The check above covers the companions alone; a taken main name shows up here, and
            // the next number is tried.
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

// Hands back a store even when nothing could be opened; later saves then go through Reconnect.
std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const std::filesystem::path& file) {
    std::unique_ptr<SqlitePrefsBackend> store(new SqlitePrefsBackend());
    store->file_ = file;
    const Outcome first = store->Connect(Access::Write, &store->loaded_);
    if (first.kind == Outcome::Broken) {
        store->ReplaceBroken(first);
    } else if (first.kind == Outcome::Refused) {
        // A lock is no reason to read around it: what the holder is writing may be half there.
        if (!IsLock(first.code)) store->ReadWithoutWriting();
        else {
            store->mayWrite_ = false;
            Debug::LogError(fmt::format("The preference store {} is held by another program ({}); it is kept as it is "
                                        "and nothing is saved during this run",
                                        file.string(), first.why));
        }
        // Comes after the branches above because the message depends on mayWrite_, which they may
        // change.
        store->NoteRefusal(RefusalOf(first.code), first.why);
    }
    return store;
}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

// Statements go before the connection they belong to. Works on a store that is already closed,
// since finalizing null does nothing.
void SqlitePrefsBackend::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqlitePrefsBackend::Outcome SqlitePrefsBackend::Fail(int rc) {
    Outcome o;
    const int primary = rc & 0xff;
    o.kind = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Broken : Outcome::Refused;
    o.code = rc;
    // Read before Close, which takes the message away with the connection. A failed open can leave
    // a handle as well, and Close releases it.
    o.why = ErrorOf(db_, rc);
    Close();
    return o;
}

// On success with Access::Write, db_ and both statements are ready; a read leaves db_ null, and so
// does a failure. rows is filled only on success.
SqlitePrefsBackend::Outcome SqlitePrefsBackend::Connect(Access access, std::map<std::string, PrefValue>* rows) {
    Close();
    int rc;
    if (access == Access::Write) {
        rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    } else if (access == Access::ReadOnly) {
        rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    } else {
        // Immutable: no locks, no journal, no -shm; the only way to read a WAL store in a folder
        // that takes no new files.
        const std::string uri = FileUri(file_) + "?immutable=1";
        rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) return Fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Reads one text cell of a single-row statement.
    auto scalar = [&](const char* sql, std::string& out) -> int {
        sqlite3_stmt* st = nullptr;
        int r = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (r == SQLITE_OK) {
            r = sqlite3_step(st);
            // A statement that yields no row returns SQLITE_DONE, which the callers treat as a
            // failure; a NULL cell reads as empty text.
            if (r == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                out = t ? reinterpret_cast<const char*>(t) : "";
                r = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        return r;
    };
    auto broken = [&](std::string why) {
        Close();
        return Outcome{Outcome::Broken, 0, std::move(why)};
    };

    // Everything that could write (the WAL switch, creating the table) waits until the file has
    // proved to be a healthy store of ours, so a broken file is moved aside exactly as it was.
    std::string check;
    // quick_check gives a single row saying ok, or rows of problems, of which the first is enough.
    // A new, empty file passes.
    if ((rc = scalar("PRAGMA quick_check", check)) != SQLITE_OK) return Fail(rc);
    if (check != "ok") return broken("integrity check failed");
    std::string tables;
    if ((rc = scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables)) != SQLITE_OK)
        return Fail(rc);
    std::map<std::string, PrefValue> read;
    if (tables != "0") {
        // LoadRows sets rc as well as the text. The text alone cannot tell a foreign table from a
        // lock or a damaged page.
        if (std::string why = LoadRows(db_, read, rc); !why.empty()) {
            // A prefs table that is not ours answers our query with a plain error.
            if ((rc & 0xff) == SQLITE_ERROR) return broken(why);
            return Fail(rc);
        }
    }
    // The connection is dropped after a read, so db_ is null and the next Apply tries to open for
    // writing.
    if (access != Access::Write) {
        Close();
        if (rows) *rows = std::move(read);
        return {};
    }

    std::string mode;
    if ((rc = scalar("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return Fail(rc);
    if (mode != "wal") {
        Close();
        return Outcome{Outcome::Refused, SQLITE_READONLY, "cannot switch to the WAL journal"};
    }
    // NORMAL in WAL mode survives a killed process; only a power cut can lose the last commits.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return Fail(rc);
    // value has no declared type, so SQLite converts nothing and LoadRows can tell the kinds
    // apart. The statements below need the table to exist.
    rc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)", nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) return Fail(rc);

    rc = sqlite3_prepare_v3(db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    if (rows) *rows = std::move(read);
    return {};
}

std::string SqlitePrefsBackend::LoadRows(sqlite3* db, std::map<std::string, PrefValue>& rows, int& rc) {
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(db, rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(select, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), sqlite3_column_bytes(select, 0));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(select, 1);
                // The width is not stored: 2147483647 comes back as an int, 2147483648 as a 64-bit
                // value, and a small 64-bit value as an int.
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    rows[key] = static_cast<std::int64_t>(v);
                else
                    rows[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_FLOAT:
                rows[key] = static_cast<float>(sqlite3_column_double(select, 1));
                break;
            case SQLITE_TEXT: {
                const unsigned char* t = sqlite3_column_text(select, 1);
                rows[key] = std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(select, 1));
                break;
            }
            case SQLITE_BLOB: {
                const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(select, 1));
                const int n = sqlite3_column_bytes(select, 1);
                // SQLite returns null for a zero-length blob, the form in which Apply stores an
                // empty one.
                rows[key] = b ? PrefBlob(b, b + n) : PrefBlob();
                break;
            }
            default:
                Debug::LogWarning(fmt::format("Preference {} holds no value; ignored", key));
                break;
        }
    }
    sqlite3_finalize(select);
    // A loop that ended on an error leaves rows partly filled; Connect discards them.
    if (rc != SQLITE_DONE) return ErrorOf(db, rc);
    rc = SQLITE_OK;
    return {};
}

void SqlitePrefsBackend::ReadWithoutWriting() {
    if (!Exists(file_)) return;  // nothing stored yet: the store is created by the first save that can
    Outcome o;
    // The plain read comes first because it takes the journal into account; the immutable one is
    // for when that fails.
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        std::map<std::string, PrefValue> rows;
        o = Connect(access, &rows);
        if (o.kind == Outcome::Broken) return ReplaceBroken(o);
        if (o.kind != Outcome::Ok) {
            // Leads to the refusal below: an immutable read would ignore the holder's lock.
            if (IsLock(o.code)) break;
            continue;
        }
        loaded_ = std::move(rows);
        // An immutable read skips the journals; if they hold commits, what was read is not the newest.
        const std::string f = file_.string();
        if (access == Access::Immutable && (HasBytes(f + "-wal") || HasBytes(f + "-journal"))) {
            mayWrite_ = false;
            Debug::LogError(fmt::format("The preference store {} could only be read without its journal; it is kept as it "
                                        "is and nothing is saved during this run",
                                        f));
        } else {
            Debug::LogWarning(fmt::format("The preference store {} is open read-only; changes are kept and saved once it "
                                          "can be written",
                                          f));
        }
        return;
    }
    mayWrite_ = false;
    Debug::LogError(fmt::format("The preference store {} cannot be read ({}); it is kept as it is and nothing is saved "
                                "during this run",
                                file_.string(), o.why));
}

void SqlitePrefsBackend::ReplaceBroken(const Outcome& broken) {
    const std::filesystem::path aside = MoveBrokenFileAside(file_);
    if (aside.empty()) {
        // Left where it is; the next save tries again.
        NoteRefusal(kStuckBroken, fmt::format("the file is unusable ({}) and could not be moved aside: {}", broken.why,
                                              std::strerror(errno)));
        return;
    }
    Debug::LogError(fmt::format("The preference store {} was unusable ({}); moved it to {} and started a new store",
                                file_.string(), broken.why, aside.string()));
    loaded_.clear();
    // Tried once: if the new store is unusable too, that is logged and not replaced again.
    const Outcome fresh = Connect(Access::Write, nullptr);
    if (fresh.kind != Outcome::Ok) NoteRefusal(RefusalOf(fresh.code), fresh.why);
}

bool SqlitePrefsBackend::Reconnect() {
    if (!mayWrite_) {
        NoteRefusal(kUnread, "it could not be read at start, so this run does not write over it");
        return false;
    }
    const Outcome o = Connect(Access::Write, nullptr);
    if (o.kind == Outcome::Broken) ReplaceBroken(o);
    else if (o.kind == Outcome::Refused) NoteRefusal(RefusalOf(o.code), o.why);
    // Looks at db_ and not at o, because ReplaceBroken may have opened a new store after a broken
    // outcome.
    return db_ != nullptr;
}

void SqlitePrefsBackend::NoteRefusal(int kind, const std::string& why) {
    // insert reports false for a kind already logged; ten saves on a full disk give one line.
    if (!refusalsLogged_.insert(kind).second) return;
    Debug::LogError(fmt::format("Cannot save preferences to {}: {}; {}", file_.string(), why,
                                mayWrite_ ? "changes are kept for the next save" : "nothing is saved during this run"));
}

// Moves the rows out, so they can be taken once.
std::map<std::string, PrefValue> SqlitePrefsBackend::LoadAll() { return std::move(loaded_); }

bool SqlitePrefsBackend::Apply(bool clearFirst, const std::vector<PrefChange>& changes) {
    if (!db_ && !Reconnect()) return false;
    // Takes the write lock now, so another program's lock shows up before anything is changed.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    auto fail = [&](int code) {
        // The message comes first, as ROLLBACK would replace it. SQLite may have rolled back by
        // itself, or BEGIN may have failed, and then there is nothing to undo.
        NoteRefusal(RefusalOf(code), ErrorOf(db_, code));
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Inside the transaction and before the changes: they survive the clearing, and a failure
    // brings the old rows back.
    if (clearFirst && (rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);

    for (const PrefChange& c : changes) {
        sqlite3_stmt* st = c.value ? upsert_ : remove_;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        // SQLITE_STATIC makes SQLite use the caller's bytes without a copy; changes holds them
        // until the step is done.
        sqlite3_bind_text(st, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        // An empty blob is bound as a zero blob because a null data pointer would store NULL,
        // which LoadRows skips.
        if (c.value) {
            if (auto* i = std::get_if<int>(&*c.value)) sqlite3_bind_int64(st, 2, *i);
            else if (auto* f = std::get_if<float>(&*c.value)) sqlite3_bind_double(st, 2, *f);
            else if (auto* wide = std::get_if<std::int64_t>(&*c.value)) sqlite3_bind_int64(st, 2, *wide);
            else if (auto* s = std::get_if<std::string>(&*c.value))
                sqlite3_bind_text(st, 2, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            else if (const PrefBlob& b = std::get<PrefBlob>(*c.value); b.empty()) sqlite3_bind_zeroblob(st, 2, 0);
            else sqlite3_bind_blob(st, 2, b.data(), static_cast<int>(b.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(st);
        // Ends the statement before the commit or rollback; rc already holds the step's result.
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if ((rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (!refusalsLogged_.empty()) {
        refusalsLogged_.clear();
        Debug::Log(fmt::format("Preferences are saved to {} again", file_.string()));
    }
    return true;
}
